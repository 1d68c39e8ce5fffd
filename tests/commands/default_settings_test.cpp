/*
 * Plays keystrokes into the program and checks what the settings commands under /WGD leave behind:
 * the bytes of CLC.CNF, single screen rows, and the globals for the worksheet and the program
 * state. For the file, a test describes the settings it expects in a struct whose defaults are the
 * built-in ones, a builder turns that into the exact file image, and the two strings are compared
 * whole. Files in the test directory last from one run to the next within a test, so several tests
 * write in one run and look in a later one.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/configuration.h"
#include "sheet/worksheet_settings.h"
#include "frame/program_state.h"
#include "support/batch_test.h"

namespace clc::testing {
namespace {

using test::BatchTest;
using test::kPastStartup;

// Without a configuration file the program starts with the built-in
// settings, on B:\ (the start directory, as A: and C: are).
class DefaultSettingsTest : public BatchTest {
protected:
    std::string type(const std::string& keys) { return run(kPastStartup + keys); }

    // Binary mode matters because the file contains Ctrl-Z and zeros, which must arrive unchanged.
    // A missing file reads as an empty string, which never equals an expected image, so comparing
    // the contents also proves that the file was written.
    std::string configuration_file(const std::string& dir = "") const {
        std::ifstream in(dir_ / dir / "CLC.CNF", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Low byte first: 2049 is 0x0801 and becomes the bytes 01 08.
std::string word(uint16_t w) { return {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)}; }
// A record is its type, the length of its data and the data, so even an empty one takes four
// bytes.
std::string record(uint16_t type, const std::string& data) {
    return word(type) + word(static_cast<uint16_t>(data.size())) + data;
}
// The text must not be longer than the field, because the subtraction is unsigned and would wrap.
std::string field(const std::string& text, size_t bytes) { return text + std::string(bytes - text.size(), '\0'); }

// The defaults are the built-in settings, so {} stands for an untouched configuration and a test
// assigns only what its keys change.
struct Expected {
    uint16_t interface = 0, baud = 0, left = 4, right = 76, top = 2, bottom = 2, page = 66;
    std::string directory = "B:\\";
    char auto_lf = 0, wait = 0;
    std::string setup;
};

// The file as Update writes it: the records in their order, Ctrl-Z, zeros
// up to a whole number of 128-byte records.
std::string configuration_bytes(const Expected& e) {
    std::string bytes = record(0, word(2049)) + record(2, word(e.interface) + word(e.baud)) +
                        record(3, word(e.left)) + record(4, word(e.right)) + record(9, word(e.top)) +
                        record(0x0A, word(e.bottom)) + record(5, word(e.page)) +
                        record(0x0C, field(e.directory, 70)) + record(7, std::string(1, e.auto_lf)) +
                        record(0x0B, std::string(1, e.wait)) + record(8, field(e.setup, 40)) + record(1, "");
    bytes += '\x1a';
    // Every record has a fixed width whatever the settings, 176 bytes in all. With Ctrl-Z that is
    // 177, and (177 + 127) / 128 = 2 blocks, so the image is 256 bytes.
    bytes.resize((bytes.size() + 127) / 128 * 128, '\0');
    return bytes;
}

TEST_F(DefaultSettingsTest, UpdateWritesTheBuiltInSettings) {
    type("/WGDU");
    EXPECT_EQ(configuration_file(), configuration_bytes({}));
}

TEST_F(DefaultSettingsTest, UpdateWritesWhatThePrinterItemsSet) {
    // Menu digits count from 1 and stored values from 0: I48 picks interface 4 and then rate 8,
    // which are saved as 3 and 7.
    type("/WGDPI48AYL10~R70~T0~B5~P60~WYS\\027E~QU");
    Expected e;
    e.interface = 3;
    e.baud = 7;
    e.auto_lf = '\xff';
    e.left = 10;
    e.right = 70;
    e.top = 0;
    e.bottom = 5;
    e.page = 60;
    e.wait = '\xff';
    // The setup string is saved as it was typed, backslash and digits included, not as the control
    // character it denotes.
    e.setup = "\\027E";
    EXPECT_EQ(configuration_file(), configuration_bytes(e));
}

TEST_F(DefaultSettingsTest, ASetupStringOfTheFull39CharactersKeepsItsLastOneInTheFileAndAtTheNextStart) {
    // 26 + 10 + 3 = 39 characters, which leaves exactly one zero byte in the 40-byte field.
    const std::string setup = "abcdefghijklmnopqrstuvwxyz0123456789ABC";
    type("/WGDPS" + setup + "~QU");
    Expected e;
    e.setup = setup;
    EXPECT_EQ(configuration_file(), configuration_bytes(e));
    // This second run finds the file the first one wrote, so the prompt and the worksheet's print
    // settings both show what was loaded.
    EXPECT_EQ(screen_row(type("/WGDPS"), 1), "Default setup string: " + setup);
    EXPECT_EQ(g_worksheet_settings.print.setup.data(), setup);
}

TEST_F(DefaultSettingsTest, EscInTheBaudMenuKeepsTheNewInterface) {
    type("/WGDPI2{ESC}QU");
    Expected e;
    // Item 2 is stored as 1, and baud stays 0 because no rate was picked.
    e.interface = 1;
    EXPECT_EQ(configuration_file(), configuration_bytes(e));
}

TEST_F(DefaultSettingsTest, UpdateWritesIntoTheStartDirectoryAndStaysWhereItWas) {
    std::filesystem::create_directories(dir_ / "SUB");
    // After a successful Update the Default menu is still up, so Q is needed before /FD can ask
    // for the directory.
    const std::string out = type("/FDsub~/WGDUQ/FD");
    EXPECT_EQ(screen_row(out, 1), "Enter current directory: B:\\SUB");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "SUB" / "CLC.CNF"));
    EXPECT_EQ(configuration_file(), configuration_bytes({}));
}

// A failed Update leaves the program where it went to write: the start
// directory.
TEST_F(DefaultSettingsTest, AFailedUpdateSaysSoAndLeavesTheStartDirectoryCurrent) {
    std::filesystem::create_directories(dir_ / "SUB");
    std::filesystem::create_directories(dir_ / "CLC.CNF");   // not a file: it cannot be replaced
    std::string out = type("/FDsub~/WGDU");
    EXPECT_EQ(screen_row(out, 24), "Cannot create file");
    // The ~ after U answers the error message, and /FD then works without a Q, unlike after an
    // Update that succeeds.
    out = type("/FDsub~/WGDU~/FD");
    EXPECT_EQ(screen_row(out, 1), "Enter current directory: C:\\");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "CLC.CNF"));
}

TEST_F(DefaultSettingsTest, PrinterSettingsAlsoChangeTheWorksheet) {
    // There is no U among these keys: the worksheet takes the values as they are entered, without
    // an Update.
    type("/WGDPL10~R70~T1~B3~P40~S\\015~Q");
    const PrintSettings& print = g_worksheet_settings.print;
    EXPECT_EQ(print.margins.left, 10);
    EXPECT_EQ(print.margins.right, 70);
    EXPECT_EQ(print.margins.top, 1);
    EXPECT_EQ(print.margins.bottom, 3);
    EXPECT_EQ(print.margins.page_length, 40);
    EXPECT_STREQ(print.setup.data(), "\\015");
}

TEST_F(DefaultSettingsTest, NumbersOutsideTheirBoundsAreRefused) {
    struct Case {
        const char* keys;
        const char* message;
    };
    // L241 and P19 lie one step outside the ranges their prompts show, 0..240 and 20..100.
    const Case cases[] = {
        {"L241~", "Illegal left margin"},
        {"R999~", "Illegal right margin"},
        {"T11~", "Illegal top margin"},
        {"B11~", "Illegal bottom margin"},
        {"P19~", "Illegal page length"},
    };
    for (const Case& c : cases) EXPECT_EQ(screen_row(type(std::string("/WGDP") + c.keys), 24), c.message) << c.keys;
    // The second ~ answers the message, {ESC} leaves the prompt, and Q and U go on to Update. The
    // file then shows that the refused 11 did not replace the top margin of 2.
    type("/WGDPT11~~{ESC}QU");
    EXPECT_EQ(configuration_file(), configuration_bytes({}));
}

TEST_F(DefaultSettingsTest, PromptsOfferTheCurrentValues) {
    EXPECT_EQ(screen_row(type("/WGDPL"), 1), "Default left margin (0..240): 4");
    EXPECT_EQ(screen_row(type("/WGDPP"), 1), "Default lines per page (20..100): 66");
    EXPECT_EQ(screen_row(type("/WGDD"), 1), "Current Directory at Startup: B:\\");
}

TEST_F(DefaultSettingsTest, EachStepSetsItsHelpContext) {
    struct Step {
        const char* keys;
        uint16_t help;
    };
    // The keys stop inside each step so that its context is still set when the run ends. The baud
    // menu after I4 keeps the 22 of the interface menu, and the left and bottom margins share 24.
    const Step steps[] = {
        {"/WGD", 20},   {"/WGDP", 21},  {"/WGDPI", 22}, {"/WGDPI4", 22}, {"/WGDPA", 23},
        {"/WGDPL", 24}, {"/WGDPB", 24}, {"/WGDPP", 25}, {"/WGDPW", 26},  {"/WGDPS", 27},
        {"/WGDD", 28},
    };
    for (const Step& s : steps) {
        type(s.keys);
        EXPECT_EQ(g_program.help_context, s.help) << s.keys;
    }
}

TEST_F(DefaultSettingsTest, StatusShowsEverySetting) {
    std::string out = type("/WGDS");
    const char* rows[] = {
        "Printer",
        "     Interface: Parallel",
        "     Auto Line-Feed: No",
        "     Left margin: 4",
        "     Right margin: 76",
        "     Top margin: 2",
        "     Bottom margin: 2",
        "     Page length: 66",
        "     Pause at end of page: No",
        "     Setup string:",
        "",
        "Current Directory at Startup: B:\\",
    };
    // The list fills screen rows 5 to 16, and the bound 12 has to match the number of entries in
    // rows.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(screen_row(out, 5 + i), rows[i]) << i;
    EXPECT_EQ(screen_row(out, 4), "");

    out = type("/WGDPI48QS");
    EXPECT_EQ(screen_row(out, 6), "     Interface: 2nd Serial  9600 baud");
    // A parallel interface has no baud menu, so Q follows the single digit directly and the row
    // shows no rate.
    out = type("/WGDPI3QS");
    EXPECT_EQ(screen_row(out, 6), "     Interface: 2nd Parallel");

    // A key brings back the worksheet and the Default menu.
    out = type("/WGDSx");
    EXPECT_EQ(screen_row(out, 1), "Printer  Directory  Status  Update  Quit");
    // Row 5 held the heading "Printer" during Status; the worksheet's row number 2 is back in its
    // place.
    EXPECT_EQ(screen_row(out, 5), "2");
}

TEST_F(DefaultSettingsTest, DirectoryChangesAtOnceAndIsKeptOnlyIfItExists) {
    std::string out = type("/WGDD{ESC}\\nosuch~");
    EXPECT_EQ(screen_row(out, 24), "Directory does not exist");
    type("/WGDD{ESC}\\nosuch~~/WGDU");
    EXPECT_EQ(configuration_file(), configuration_bytes({}));

    std::filesystem::create_directories(dir_ / "WORK");
    out = type("/WGDD{ESC}c:\\work~UQ/FD");
    EXPECT_EQ(screen_row(out, 1), "Enter current directory: C:\\WORK");
    Expected e;
    // The file keeps the path as typed, in lower case, while /FD shows the current directory as
    // C:\WORK. The file itself still goes to the start directory, although WORK is current by the
    // time of the Update.
    e.directory = "c:\\work";
    EXPECT_EQ(configuration_file(), configuration_bytes(e));
}

}  // namespace
}  // namespace clc::testing
