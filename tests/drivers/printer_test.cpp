#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "drivers/driver_loader.h"
#include "drivers/drivers.h"
#include "drivers/harness.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>

namespace clc {
namespace {

class FilePrinter : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drivers();
        ASSERT_EQ(start_harness({}), "");
        ASSERT_EQ(write_standard_driver_files(dir.path()), "");
    }
    void TearDown() override {
        close_drivers();
        reset_drivers();
        stop_harness();
    }
    void load() { ASSERT_TRUE(load_drivers({dir.path(), ""})); }
    test::TempDir dir;
};

TEST_F(FilePrinter, WritesIntoTheStartDirectoryAndKeepsEarlierOutput) {
    load();
    EXPECT_FALSE(pr_put_char('x'));   // not opened yet: a printer error
    pr_open(0, 0);
    for (char c : std::string("\x1B" "E")) EXPECT_TRUE(pr_put_raw(static_cast<uint8_t>(c)));
    for (char c : std::string("Total 12\r\n\f")) EXPECT_TRUE(pr_put_char(static_cast<uint8_t>(c)));
    pr_open(1, 7);                    // a second print run goes on in the same file
    EXPECT_TRUE(pr_put_char('!'));
    close_drivers();
    EXPECT_EQ(dir.read("PRINTER.OUT"), "\x1B" "ETotal 12\r\n\f!");
    reset_drivers();
    load();
    pr_open(0, 0);
    EXPECT_TRUE(pr_put_char('2'));
    close_drivers();
    EXPECT_EQ(dir.read("PRINTER.OUT"), "\x1B" "ETotal 12\r\n\f!2");
}

TEST_F(FilePrinter, AFileThatCannotBeWrittenIsAPrinterError) {
    std::filesystem::create_directory(dir.path() / "PRINTER.OUT");
    load();
    pr_open(0, 0);
    EXPECT_FALSE(pr_put_char('x'));
}

// PRINTER.OUT is opened like every file of a drive: through no link that
// leads out of the start directory, and never blocking on a FIFO.
TEST_F(FilePrinter, OutputStaysInARegularFileOfTheStartDirectory) {
    test::TempDir outside;
    outside.write("target", "keep");
    dir.write("inside.txt", "");
    const auto out = dir.path() / "PRINTER.OUT";
    struct Case {
        const char* what;
        std::function<void()> make;
        bool prints;
    };
    const Case cases[] = {
        {"a link inside", [&] { std::filesystem::create_symlink("inside.txt", out); }, true},
        {"a link leading out", [&] { std::filesystem::create_symlink(outside / "target", out); }, false},
        {"a dangling link leading out", [&] { std::filesystem::create_symlink(outside / "new", out); }, false},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(out.c_str(), 0600), 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_drivers();
        std::filesystem::remove(out);
        c.make();
        load();
        pr_open(0, 0);
        EXPECT_EQ(pr_put_char('x'), c.prints);
        close_drivers();
    }
    EXPECT_EQ(dir.read("inside.txt"), "x");
    EXPECT_EQ(outside.read("target"), "keep");
    EXPECT_FALSE(outside.exists("new"));
}

}  // namespace
}  // namespace clc

namespace clc {
namespace {

// The spooler backend with PATH pointing at a folder of our own, where a
// stand-in `lp` appends each job it is handed to JOBS, one per line.
class SpoolerPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        saved_path_ = path ? path : "";
        reset_drivers();
        ASSERT_EQ(start_harness({}), "");
        ASSERT_EQ(write_standard_driver_files(dir.path(), "spooler"), "");
        std::filesystem::create_directory(dir.path() / "bin");
        setenv("PATH", (dir.path() / "bin").c_str(), 1);
    }
    void TearDown() override {
        close_drivers();
        reset_drivers();
        stop_harness();
        setenv("PATH", saved_path_.c_str(), 1);
    }
    void install_lp() {
        const auto lp = dir.path() / "bin" / "lp";
        dir.write("bin/lp", "#!/bin/sh\n/bin/cat >> '" + (dir.path() / "JOBS").string() + "'\necho >> '" +
                                (dir.path() / "JOBS").string() + "'\necho 'request id is 1'\n");
        std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    }
    static void send(std::string_view text) {
        for (char c : text) EXPECT_TRUE(pr_put_char(static_cast<uint8_t>(c)));
    }
    test::TempDir dir;
    std::string saved_path_;
};

TEST_F(SpoolerPrinter, EachEndedJobIsHandedToTheSpoolerWhole) {
    install_lp();
    ASSERT_TRUE(load_drivers({dir.path(), ""}));
    pr_open(0, 0);
    EXPECT_TRUE(pr_put_raw(0x1B));
    send("one\r\n");
    EXPECT_FALSE(dir.exists("JOBS"));   // nothing leaves before the job ends
    pr_end_job();
    pr_open(0, 0);
    send("two\r\n");
    close_drivers();                      // a job still open goes at the end
    EXPECT_EQ(dir.read("JOBS"), "\x1bone\r\n\ntwo\r\n\n");
}

TEST_F(SpoolerPrinter, WithoutASpoolerEveryByteIsRefused) {
    ASSERT_TRUE(load_drivers({dir.path(), ""}));
    pr_open(0, 0);
    EXPECT_FALSE(pr_put_raw('x'));
    EXPECT_FALSE(pr_put_char('x'));
}

}  // namespace
}  // namespace clc
