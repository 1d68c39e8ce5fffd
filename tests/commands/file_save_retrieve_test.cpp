#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "file_command_fixture.h"
#include "frame/program_state.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"

// Host calls that fail on request: the program's own calls reach these
// before the C library's.
namespace {
enum class HostFault { None, BreakWhileCreating, RenameFails };
HostFault g_host_fault = HostFault::None;

template <class F>
F* next_definition(const char* name) { return reinterpret_cast<F*>(dlsym(RTLD_NEXT, name)); }
}  // namespace

// Called on the hidden file while a replacing output is being created.
extern "C" int fchmod(int fd, mode_t mode) noexcept {
    if (g_host_fault == HostFault::BreakWhileCreating) raise(SIGINT);
    return next_definition<int(int, mode_t)>("fchmod")(fd, mode);
}

// The hidden file replacing the named one.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (g_host_fault == HostFault::RenameFails) {
        errno = EACCES;
        return -1;
    }
    return next_definition<int(const char*, const char*)>("rename")(from, to);
}

namespace clc::testing {
namespace {

using FileSaveRetrieveTest = FileCommandTest;

// A label, a number, an integer and a formula, saved as BUDGET.
const std::string kSheet = "hello~{RIGHT}12.5~{RIGHT}7~{RIGHT}+B1*2~";

TEST_F(FileSaveRetrieveTest, RetrieveBringsBackWhatSaveWrote) {
    const std::string saved = dump_of(type(kSheet + "/FSbudget~", true));
    ASSERT_NE(saved, "");
    EXPECT_TRUE(exists("BUDGET.WKS"));
    const std::string retrieved = dump_of(type("/FRbudget~", true));
    EXPECT_EQ(retrieved, saved);
}

TEST_F(FileSaveRetrieveTest, RetrieveOfAMissingFileLeavesTheWorksheet) {
    const std::string before = dump_of(type(kSheet, true));
    const std::string out = type(kSheet + "/FRnosuch~", true);
    EXPECT_EQ(message(out), "File does not exist");
    EXPECT_EQ(dump_of(type(kSheet + "/FRnosuch~~", true)), before);
}

TEST_F(FileSaveRetrieveTest, RetrieveFitsEachWindowToTheFilesColumnWidths) {
    // Saved on a wider screen, the file's own count of columns shown is 9.
    run(kPastStartup + "/WCS30~{RIGHT}/WCS30~/FSwide~", false, 132);
    const std::string out = type("/FRwide~{TAB}");
    EXPECT_EQ(screen_row(out, 3), "        D        E        F        G        H        I        J        K");
    EXPECT_EQ(screen_row(type("/FRwide~"), 3),
              "                  A                             B                   C");
}

// A macro that retrieves a file and would then type 9 into A1.
TEST_F(FileSaveRetrieveTest, RetrieveEndsTheRunningMacro) {
    // The file holds the macro too, so only the stop keeps it from going on.
    type("1~{GOTO}B1~'/FRbudget{TILDE}9{TILDE}~/RNC\\M~B1~/FSbudget~");
    const std::string out = type("/FRbudget~{ALT-M}", true);
    EXPECT_EQ(g_program.macro_state, MacroState::Off);
    EXPECT_EQ(dump_of(out), "A1 integer FF 1\nB1 label FF '/FRbudget~9~\n");
}

TEST_F(FileSaveRetrieveTest, SaveOverAnExistingFileAsksCancelOrReplace) {
    type("1~/FSbudget~");
    const std::string first = read_file("BUDGET.WKS");

    std::string out = type("2~/FSbudget~");
    EXPECT_EQ(screen_row(out, 1), "Cancel  Replace");
    EXPECT_EQ(screen_row(out, 2), "Cancel command -- Leave existing file intact");

    out = type("2~/FSbudget~C");
    EXPECT_NE(screen_row(out, 0).find("READY"), std::string::npos);
    EXPECT_EQ(read_file("BUDGET.WKS"), first);

    type("2~/FSbudget~R");
    EXPECT_NE(read_file("BUDGET.WKS"), first);
    type("1~/FSbudget~R");
    EXPECT_EQ(read_file("BUDGET.WKS"), first);
}

TEST_F(FileSaveRetrieveTest, ASaveThatFailsAtTheHostSaysSoAndKeepsTheOldFile) {
    type("1~/FSbudget~");
    const std::string first = read_file("BUDGET.WKS");
    const std::string files = dir_.listing();
    struct Case { HostFault fault; const char* message; };
    for (const Case c : {Case{HostFault::BreakWhileCreating, "Ctrl-Break"}, Case{HostFault::RenameFails, "File close error"}}) {
        g_host_fault = c.fault;
        const std::string out = type("2~/FSbudget~R");
        g_host_fault = HostFault::None;
        EXPECT_EQ(message(out), c.message);
        EXPECT_EQ(read_file("BUDGET.WKS"), first) << c.message;
        EXPECT_EQ(dir_.listing(), files) << c.message;   // no hidden file left
    }
}

TEST_F(FileSaveRetrieveTest, SaveOffersTheNameAsRetrievedAndEscAtReplaceAsksAgain) {
    type("1~/FSbudget~");
    std::string out = type("/FRb:budget~/FS");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name: b:budget");
    EXPECT_EQ(screen_row(out, 2), "");

    out = type("/FRb:budget~/FS~{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name: b:budget");

    // ESC erases the default and shows the list instead.
    out = type("/FRb:budget~/FS{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name:");
    EXPECT_EQ(screen_row(out, 2), "BUDGET");
}

// Save keeps the first 20 characters of the name as typed, Retrieve all of it.
TEST_F(FileSaveRetrieveTest, SaveRemembersTheNameItSaved) {
    struct Case { const char* keys; const char* offered; };
    const Case cases[] = {
        {"1~/FSplan~/FS", "plan"},
        {"1~/FSb:plan_with_a_long_tail~/FS", "b:plan_with_a_long_t"},
        {"/FRb:plan_with_a_long_tail~/FS", "b:plan_with_a_long_tail"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen_row(type(c.keys), 1), std::string("Enter save file name: ") + c.offered) << c.keys;
    EXPECT_TRUE(exists("PLAN_WIT.WKS"));
}

TEST_F(FileSaveRetrieveTest, SaveWithoutANameShowsTheList) {
    type("1~/FSplan~");
    const std::string out = type("/FS");
    EXPECT_EQ(screen_row(out, 1), "Enter save file name:");
    EXPECT_EQ(screen_row(out, 2), "PLAN");
    EXPECT_NE(screen_row(out, 0).find("MENU"), std::string::npos);
}

TEST_F(FileSaveRetrieveTest, SavedFilesEndWithCtrlZAndPadding) {
    type("1~/FSbudget~");
    const std::string bytes = read_file("BUDGET.WKS");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size() % 128, 0u);
    const size_t ctrl_z = bytes.find_last_not_of('\0');
    EXPECT_EQ(bytes[ctrl_z], '\x1a');
}

}  // namespace
}  // namespace clc::testing
