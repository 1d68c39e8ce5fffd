// make_help OUTPUT SOURCE...: compiles help source files into CLC.HLP.
#include <fstream>
#include <iostream>
#include <sstream>

#include "help_encoder.h"
#include "help_source.h"

int main(int argc, char** argv) {
    using namespace clc::help_compiler;
    if (argc < 3) {
        std::cerr << "usage: make_help OUTPUT SOURCE...\n";
        return 2;
    }
    std::vector<SourceScreen> screens;
    std::string message;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || !parse_help_source(text.str(), argv[i], screens, message)) {
            std::cerr << "make_help: " << (message.empty() ? std::string("cannot read ") + argv[i] : message) << "\n";
            return 1;
        }
    }
    std::map<std::string, uint16_t> numbers;
    std::vector<uint8_t> file;
    if (!number_screens(screens, numbers, message) || !encode_help_file(screens, numbers, file, message)) {
        std::cerr << "make_help: " << message << "\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out.flush()) {
        std::cerr << "make_help: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
