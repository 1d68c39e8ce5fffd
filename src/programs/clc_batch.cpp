// clc-batch [--dir DIR] [--size COLSxROWS] [--keys TEXT | --keys-file FILE] [--dump] [--detail] [--utf8]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/batch_run.h"

namespace {

constexpr const char* kUsage =
    "usage: clc-batch [--dir DIR] [--size COLSxROWS] [--keys TEXT | --keys-file FILE] [--dump] [--detail] [--utf8]\n";

bool parse_size(std::string_view text, int& columns, int& rows) {
    int c = 0, r = 0;
    char x = 0, rest = 0;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%d%c%d%c", &c, &x, &r, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (c < 80 || r < 25 || c > 1000 || r > 1000) return false;
    columns = c;
    rows = r;
    return true;
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    clc::BatchOptions options;
    bool have_keys = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--detail") {
            options.detail = true;
        } else if (arg == "--utf8") {
            options.utf8 = true;
        } else if (arg == "--dir" && has_value) {
            options.directory = argv[++i];
        } else if (arg == "--size" && has_value) {
            if (!parse_size(argv[++i], options.columns, options.rows)) {
                std::cerr << "clc-batch: --size wants COLSxROWS, at least 80x25\n";
                return 2;
            }
        } else if ((arg == "--keys" || arg == "--keys-file") && has_value && !have_keys) {
            have_keys = true;
            if (arg == "--keys") {
                options.keys = argv[++i];
            } else if (!read_file(argv[++i], options.keys)) {
                std::cerr << "clc-batch: cannot read " << argv[i] << "\n";
                return 2;
            }
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    return clc::run_batch(options, std::cout, std::cerr);
}
