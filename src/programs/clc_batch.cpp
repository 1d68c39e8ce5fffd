// clc-batch [--dir DIR] [--size COLSxROWS] [--keys TEXT | --keys-file FILE] [--dump] [--detail] [--utf8]
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/batch_run.h"

namespace {

constexpr const char* kUsage =
    "usage: clc-batch [--dir DIR] [--size COLSxROWS] [--keys TEXT | --keys-file FILE] [--dump] [--detail] [--utf8]\n";

// COLSxROWS; whether the screen may be that size is the harness's to say.
bool parse_size(std::string_view text, int& columns, int& rows) {
    const auto number = [](std::string_view digits, int& value) {
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
    };
    const size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && number(text.substr(0, x), columns) && number(text.substr(x + 1), rows);
}

// Through read(), which reports a failure of the host (a folder, say) in
// the stream's state rather than by throwing.
bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
    return !in.bad();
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
                std::cerr << "clc-batch: --size wants COLSxROWS, such as 80x25\n";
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
    const int status = clc::run_batch(options, std::cout, std::cerr);
    // Screens that were not all printed make a failed run, whatever the program did.
    if (!std::cout.flush()) {
        std::cerr << "clc-batch: cannot write the screens\n";
        return 1;
    }
    return status;
}
