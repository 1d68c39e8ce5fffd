/*
 * Tests how typed text becomes a drive number and a fixed name of eleven characters, eight for the
 * name and three for the extension of the file's kind. Tables of typed names are run through
 * build_file_name, first those it accepts and then those it refuses with an error. No host file is
 * involved, so the tests clear the indicator mask themselves and need no fixture.
 */
#include "files/file_names.h"

#include "file_test_support.h"

namespace clc {
namespace {

using testing::outcome_of;
using testing::reported;

// Joins the characters without a dot, so blanks and '?' show in their exact places.
std::string form(const FileName& f) { return std::string(f.name.chars.begin(), f.name.chars.end()); }

TEST(BuildFileName, TypedNamesBecomeDriveNameAndKindsExtension) {
    g_program.indicator_mask = 0;
    struct Case { FileKind kind; const char* typed; int drive; const char* name; };
    // Drive 0 means that no drive was typed; A: is 1 and O: is 15. A '*' fills the rest of the
    // eight with '?', so "ab*" gives AB and six of them.
    const Case cases[] = {
        {FileKind::Worksheet, "budget", 0, "BUDGET  WKS"},
        {FileKind::Worksheet, "a:budget", 1, "BUDGET  WKS"},
        {FileKind::Worksheet, "b:budget", 2, "BUDGET  WKS"},
        {FileKind::Worksheet, "O:x_1", 15, "X_1     WKS"},
        {FileKind::Worksheet, "abcdefghijk", 0, "ABCDEFGHWKS"},
        {FileKind::Worksheet, "abcdefgh.wks", 0, "ABCDEFGHWKS"},   // past the 8th: not checked
        {FileKind::Print, "*", 0, "????????PRN"},
        {FileKind::Print, "ab*", 0, "AB??????PRN"},
        {FileKind::Print, "a*b.c", 0, "A???????PRN"},             // '*' ends the name
        {FileKind::Graph, "g?", 0, "G?      PIC"},
        {FileKind::Configuration, "clc", 0, "CLC     CNF"},
        {FileKind::Worksheet, "", 0, "        WKS"},
    };
    for (const Case& c : cases) {
        FileName f = build_file_name(c.kind, c.typed);
        EXPECT_EQ(f.drive, c.drive) << c.typed;
        EXPECT_EQ(form(f), c.name) << c.typed;
    }
}

TEST(BuildFileName, BadDrivesAndCharactersAreRefused) {
    g_program.indicator_mask = 0;
    struct Case { const char* typed; Err error; };
    // The dot in "budget.wks" is the seventh character and is checked, unlike one after eight
    // characters.
    const Case cases[] = {
        {"budget.wks", Err::IllegalFilenameChar},
        {"my file", Err::IllegalFilenameChar},
        {"..\\x", Err::IllegalFilenameChar},
        {"/etc/pw", Err::IllegalFilenameChar},
        {"c:\\x", Err::IllegalFilenameChar},
        {"a-b", Err::IllegalFilenameChar},
        {"q:x", Err::IllegalDiskName},
        {"p:x", Err::IllegalDiskName},   // P: is a drive for directories only
        {"1:x", Err::IllegalDiskName},
        {"@:x", Err::IllegalDiskName},   // just below A
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome_of([&] { build_file_name(FileKind::Worksheet, c.typed); }), reported(c.error)) << c.typed;
}

TEST(BuildFileName, ExtensionsComeFromOneTable) {
    EXPECT_EQ(extension_of(FileKind::Print), "PRN");
    EXPECT_EQ(extension_of(FileKind::Worksheet), "WKS");
    EXPECT_EQ(extension_of(FileKind::Graph), "PIC");
    EXPECT_EQ(extension_of(FileKind::Configuration), "CNF");
}

}  // namespace
}  // namespace clc
