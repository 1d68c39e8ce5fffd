// The programs' own command lines, run as a shell runs them: what each says
// on standard error and its exit status for options good and bad.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace clc {
namespace {

// Both outputs are compared whole, so an extra warning or a missing newline fails the case.
struct CommandLine {
    std::string command;   // a program of the build's bin/ and its arguments
    std::string errors;    // standard error, then "status N"
};

// The cases below expect this text whole for a repeated --keys, --keys together with --keys-file,
// --dir without a value, and --help, so a change to the program's usage must be made here too.
constexpr const char* kBatchUsage =
    "usage: clc-batch [--dir DIR] [--size COLSxROWS] [--keys TEXT | --keys-file FILE] [--dump] [--detail] [--utf8]\n";

TEST(CommandLine, ProgramsSayWhatIsWrongAndExitWithTheirStatus) {
    const std::string usage = std::string(kBatchUsage) + "status 2\n";
    // The sizes sit on the limits and one step outside them: 240x200 and 80x25 pass, 80x201 and
    // 79x25 do not. A width of 99999999999, too large for a 32-bit int, gets the message for a
    // malformed size, not the one for the range.
    const CommandLine cases[] = {
        {"clc-batch --size 240x200 --keys {ESC}", "status 0\n"},
        {"clc-batch --size 80X25 --keys {ESC}", "status 0\n"},
        {"clc-batch --size 80x201", "clc-batch: screen size 80x201 is not between 80x25 and 240x200\nstatus 2\n"},
        {"clc-batch --size 79x25", "clc-batch: screen size 79x25 is not between 80x25 and 240x200\nstatus 2\n"},
        {"clc-batch --size 80", "clc-batch: --size wants COLSxROWS, such as 80x25\nstatus 2\n"},
        {"clc-batch --size 80x25x", "clc-batch: --size wants COLSxROWS, such as 80x25\nstatus 2\n"},
        {"clc-batch --size 99999999999x25", "clc-batch: --size wants COLSxROWS, such as 80x25\nstatus 2\n"},
        {"clc-batch --keys-file none", "clc-batch: cannot read none\nstatus 2\n"},
        {"clc-batch --keys-file .", "clc-batch: cannot read .\nstatus 2\n"},
        {"clc-batch --keys-file /dev/null", "status 0\n"},
        {"clc-batch --dir none", "clc-batch: no such directory: none\nstatus 2\n"},
        {"clc-batch --keys {BOGUS}", "clc-batch: key script: unknown key name {BOGUS} at position 1\nstatus 2\n"},
        {"clc-batch --keys a --keys b", usage},
        {"clc-batch --keys a --keys-file none", usage},
        {"clc-batch --dir", usage},
        {"clc-batch --help", usage},
        {"clc-batch --keys {ESC} --dump >/dev/full", "clc-batch: cannot write the screens\nstatus 1\n"},
        {"clc-convert", "usage: clc-convert [--displayed] [--formulas] IN.WKS OUT.csv\n"
                        "       clc-convert IN.csv OUT.WKS\nstatus 2\n"},
        {"pic2svg", "usage: pic2svg [--png] IN.PIC OUT\nstatus 2\n"},
    };
    test::TempDir work;
    // The order of the redirections matters: 2>&1 first points standard error at the captured
    // output, then >/dev/null drops standard output alone. The braces let a case's own redirection
    // win, so >/dev/full still reaches the program and its write fails.
    for (const CommandLine& c : cases)
        EXPECT_EQ(test::output_of("cd " + work.path().string() + " && { " CLC_BUILD_DIR "/bin/" + c.command +
                                  "; } 2>&1 >/dev/null; echo status $?"),
                  c.errors)
            << c.command;
}

}  // namespace
}  // namespace clc
