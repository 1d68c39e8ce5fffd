// Help source the compiler refuses, with the message that says why.
#include <gtest/gtest.h>

#include "help_encoder.h"
#include "help_source.h"

namespace clc::help_compiler {
namespace {

struct Refused {
    std::string source;
    std::string message;
};

// Runs the three compiler stages in order and gives the message of the first that fails. The &&
// keeps later stages from running on a failed result or replacing its message. A source that
// compiles gives an empty string, so one accepted by mistake fails its test.
std::string compile_message(const std::string& source) {
    std::vector<SourceScreen> screens;
    std::map<std::string, uint16_t> numbers;
    std::vector<uint8_t> file;
    std::string message;
    if (parse_help_source(source, "t.txt", screens, message) && number_screens(screens, numbers, message) &&
        encode_help_file(screens, numbers, file, message))
        return "";
    return message;
}

class HelpCompilerRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(HelpCompilerRefuses, WithItsReason) {
    EXPECT_EQ(compile_message(GetParam().source), GetParam().message);
}

// One character more than the 80 columns of the screen.
const std::string kWide(81, 'x');

// A line number names the offending line where the text itself is wrong. A topic without a target
// and a screen that is too long are reported at the screen's header, hence t.txt:1 for both. The
// long one has 22 empty lines and then x, 23 in all. A missing index belongs to no line, so its
// message starts with help: instead.
INSTANTIATE_TEST_SUITE_P(Sources, HelpCompilerRefuses, ::testing::Values(
    Refused{"@index\nsee [this](nowhere)\n", "t.txt:1: a topic leads to no screen: nowhere"},
    Refused{"@index\na [b c\n", "t.txt:2: a '[' that starts no [text](screen) topic"},
    Refused{"@index\n[](index)\n", "t.txt:2: a '[' that starts no [text](screen) topic"},
    Refused{"@index\n" + kWide + "\n", "t.txt:2: a line wider than the screen"},
    Refused{"@index\n" + std::string(22, '\n') + "x\n", "t.txt:1: a screen longer than 22 lines"},
    Refused{"@index\ntab\there\n", "t.txt:2: a character that is not printable ASCII"},
    Refused{"text first\n@index\n", "t.txt:1: text before the first screen header"},
    Refused{"@1 one\n@1 other\n@index\n", "t.txt:2: a second screen for context 1"},
    Refused{"@index\n@index\n", "t.txt:2: a second screen named index"},
    Refused{"@128 main\n", "help: no screen named index"}));

TEST(HelpCompiler, TakesCommentsBlankTailsAndAtSignsInText) {
    std::vector<SourceScreen> screens;
    std::string message;
    // The comment and the empty line before the first header do not count as text outside a
    // screen. The blanks after @SUM(A1..A3) and the empty lines below it are dropped.
    ASSERT_TRUE(parse_help_source("# note\n\n@7 seven\n@SUM(A1..A3)   \n\n\n@index\n[seven](seven)\n", "t.txt", screens,
                                  message))
        << message;
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].context, 7);
    EXPECT_EQ(screens[0].lines, std::vector<std::string>{"@SUM(A1..A3)"});
    ASSERT_EQ(screens[1].topics.size(), 1u);
    // The width is that of the shown text, "seven", without the brackets and the target.
    EXPECT_EQ(screens[1].topics[0].width, 5);
    std::map<std::string, uint16_t> numbers;
    ASSERT_TRUE(number_screens(screens, numbers, message)) << message;
    EXPECT_EQ(numbers.at("index"), 8);   // after the highest context
}

// The contexts header as the program declares them, against the screens.
TEST(HelpCompiler, ChecksTheScreensAgainstTheDeclaredContexts) {
    const std::string header = "enum Context : uint16_t {\n    Worksheet = 0,\n    MainMenu = 128,\n};\n";
    struct Case {
        std::string source;
        std::string message;
    };
    // The check goes both ways: a declared context needs a screen, and a numbered screen needs a
    // declared context. The index has no number in these sources and is not reported.
    for (const Case& c : {
             Case{"@0 w\n@128 m\n@index\n", ""},
             Case{"@0 w\n@index\n", "help: no screen for help context MainMenu (128)"},
             Case{"@0 w\n@128 m\n@129 v\n@index\n", "t.txt:3: the program sets no help context 129"},
         }) {
        std::vector<SourceScreen> screens;
        std::string message;
        ASSERT_TRUE(parse_help_source(c.source, "t.txt", screens, message)) << message;
        // Parsing succeeded, so message is still empty here and stays so when screens and contexts
        // agree.
        check_contexts(header, screens, message);
        EXPECT_EQ(message, c.message) << c.source;
    }
}

}  // namespace
}  // namespace clc::help_compiler
