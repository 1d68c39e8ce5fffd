// make_help [--contexts HEADER] OUTPUT SOURCE...: compiles help source
// files into CLC.HLP; with --contexts, checks that every help context the
// header declares has its screen.
#include <fstream>
#include <iostream>
#include <sstream>

#include "help_encoder.h"
#include "help_source.h"

namespace {

// Binary mode leaves carriage returns in the text, and parse_help_source strips them. An empty
// file sets the fail state of all, not of in, so it counts as read.
bool read_text(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return static_cast<bool>(in);
}

int refuse(const std::string& message) {
    std::cerr << "make_help: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace clc::help_compiler;
    int first = 1;
    std::string contexts_header;
    if (argc > 2 && std::string(argv[1]) == "--contexts") {
        contexts_header = argv[2];
        first = 3;
    }
    // OUTPUT is argv[first] and the sources follow it: with --contexts first is 3, so at least
    // five arguments are needed.
    if (argc < first + 2) {
        std::cerr << "usage: make_help [--contexts HEADER] OUTPUT SOURCE...\n";
        return 2;
    }
    std::vector<SourceScreen> screens;
    std::string message;
    std::string text;
    // All sources go into one list before any check across screens, so a topic may lead to a
    // screen in another file.
    for (int i = first + 1; i < argc; ++i) {
        if (!read_text(argv[i], text)) return refuse(std::string("cannot read ") + argv[i]);
        if (!parse_help_source(text, argv[i], screens, message)) return refuse(message);
    }
    if (!contexts_header.empty()) {
        if (!read_text(contexts_header, text)) return refuse("cannot read " + contexts_header);
        if (!check_contexts(text, screens, message)) return refuse(message);
    }
    std::map<std::string, uint16_t> numbers;
    std::vector<uint8_t> file;
    if (!number_screens(screens, numbers, message) || !encode_help_file(screens, numbers, file, message))
        return refuse(message);
    // Opened, and so emptied, only after everything is encoded: a fault in the sources leaves an
    // existing output as it was.
    std::ofstream out(argv[first], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Also catches a failed open or write, since the stream keeps its fail state.
    if (!out.flush()) return refuse(std::string("cannot write ") + argv[first]);
    return 0;
}
