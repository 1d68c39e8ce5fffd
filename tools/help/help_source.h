// Help source text: screens in plain text files, read into screens ready to
// compile.
//
//   # a comment line (only before the first screen or between screens)
//   @128 main-menu        a screen for help context 128, named main-menu
//   @formulas             a screen without a context; it gets a free number
//                         (names are lower-case letters, digits and '-'; any
//                         other line beginning with '@' is text)
//   text lines, at most 80 columns and 22 lines, where
//   [Copy](copy-prompts)  shows "Copy" as a topic leading to that screen
//
// One screen named "index" is required: numbers no screen claims show it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace clc::help_compiler {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenLines = 22;   // rows 3 to 24 of an 80 x 25 screen

struct SourceTopic {
    std::string target;   // a screen's name
    int column;
    int line;
    int width;
};

struct SourceScreen {
    std::string name;
    int context = -1;     // -1: none, numbered by the compiler
    std::vector<std::string> lines;
    std::vector<SourceTopic> topics;
    std::string where;    // file:line of the header, for messages
};

// Adds the screens of one file's text; false with a message on failure.
bool parse_help_source(const std::string& text, const std::string& file_name,
                       std::vector<SourceScreen>& screens, std::string& message);

// Screen numbers of all screens: contexts as given, the rest after the
// highest. False with a message on duplicate names or numbers, a missing
// index, or a topic leading nowhere.
bool number_screens(const std::vector<SourceScreen>& screens, std::map<std::string, uint16_t>& numbers,
                    std::string& message);

// The program's help contexts, read from the enumerators "Name = number,"
// of the header that declares them: every one needs a screen, and a screen
// numbered with anything else is a mistake. False with a message otherwise.
bool check_contexts(const std::string& header_text, const std::vector<SourceScreen>& screens, std::string& message);

}  // namespace clc::help_compiler
