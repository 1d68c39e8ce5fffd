/*
 * Tests the main file, the one file the program has open at a time, against real host files, along
 * with the mapping from host failures to error messages. Output goes through create_output,
 * write_bytes and finish_output; input through open_input, the read calls and close_input. Both
 * sides work in records of 128 bytes, which explains the padding and the end-of-file behaviour
 * seen here. A failed call leaves by way of an exception that outcome_of catches, closing the main
 * file, so afterwards g_main_file is Closed and an output not yet finished must not have touched
 * the old file.
 */
#include "files/file_layer.h"

#include <sys/resource.h>

#include "file_test_support.h"
#include "files/disk_failures.h"

namespace clc {
namespace {

using testing::kReturned;
using testing::kSilent;
using testing::outcome_of;
using testing::reported;

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

class MainFileTest : public testing::FileLayerTest {
protected:
    // The new contents replace a file of that name at finish_output; until then they must not be
    // visible under it.
    void save(const char* name, const std::string& data) {
        create_output(FileKind::Worksheet, name);
        write_bytes(bytes_of(data));
        finish_output();
    }
    // The count may run into the padding but not past the last record, where read_bytes reports an
    // error instead of returning short.
    std::string read_all(const char* name, size_t count) {
        open_input(FileKind::Worksheet, name);
        std::vector<uint8_t> got(count);
        read_bytes(got);
        close_input();
        return {got.begin(), got.end()};
    }
};

TEST_F(MainFileTest, OutputEndsWithCtrlZAndZerosToAMultipleOf128) {
    struct Case { size_t data; size_t file; };
    // The Ctrl-Z needs a byte of its own: 127 data bytes and the Ctrl-Z just fill one record,
    // while 128 data bytes push it into a second, giving 256.
    const Case cases[] = {{0, 128}, {1, 128}, {127, 128}, {128, 256}, {200, 256}, {383, 384}};
    for (const Case& c : cases) {
        std::string data(c.data, 'd');
        save("PAD", data);
        std::string file = dir.read("PAD.WKS");
        ASSERT_EQ(file.size(), c.file) << c.data;
        EXPECT_EQ(file.substr(0, c.data), data);
        EXPECT_EQ(file[c.data], '\x1a');
        EXPECT_EQ(file.substr(c.data + 1), std::string(c.file - c.data - 1, '\0')) << c.data;
    }
    // Six saves under one name leave one file and nothing temporary beside it.
    EXPECT_EQ(dir.listing(), "PAD.WKS");
}

TEST_F(MainFileTest, ReadingGivesTheLastRecordPaddedAndThenPartOfFileIsMissing) {
    // 130 bytes take two records, so 256 bytes can be read: 'x' up to index 129 and zeros from 130
    // to 255. The next byte would lie in a third record, which does not exist.
    dir.write("short.wks", std::string(130, 'x'));
    open_input(FileKind::Worksheet, "SHORT");
    std::vector<uint8_t> got(256);
    read_bytes(got);
    EXPECT_EQ(got[129], 'x');
    EXPECT_EQ(got[130], 0);
    EXPECT_EQ(got[255], 0);
    EXPECT_EQ(outcome_of([] { read_byte(); }), reported(Err::PartOfFileMissing));
}

TEST_F(MainFileTest, SavedFilesReadBackAndKeepTheirHostNameWhenReplaced) {
    dir.write("budget.wks", "old");
    EXPECT_TRUE(file_exists(FileKind::Worksheet, "BUDGET"));
    EXPECT_FALSE(file_exists(FileKind::Print, "budget"));
    // The typed name has no case of its own. The save finds the existing budget.wks and replaces
    // it under that host name, where a new file would otherwise appear beside it on a
    // case-sensitive host.
    save("budget", "new contents");
    EXPECT_EQ(read_all("Budget", 12), "new contents");
    EXPECT_EQ(dir.listing(), "budget.wks");
    EXPECT_FALSE(file_exists(FileKind::Worksheet, "other"));
    EXPECT_TRUE(file_exists(FileKind::Worksheet, "bud*"));
}

TEST_F(MainFileTest, RequestsThatCannotBeDoneGiveTheirMessages) {
    // A directory that already holds the name, so the output cannot be created over it.
    dir.make_dir("FOLDER.WKS");
    EXPECT_EQ(outcome_of([] { open_input(FileKind::Worksheet, "missing"); }), reported(Err::FileDoesNotExist));
    EXPECT_EQ(outcome_of([] { create_output(FileKind::Worksheet, "folder"); }), reported(Err::CannotCreateFile));
    EXPECT_EQ(outcome_of([] { create_output(FileKind::Worksheet, "x?"); }), reported(Err::CannotCreateFile));
    EXPECT_EQ(outcome_of([] { delete_file(FileKind::Worksheet, "missing"); }), reported(Err::CannotDeleteFile));
    // Failed opens and creates must not leave the main file half open, or the next command would
    // start from a wrong state.
    EXPECT_EQ(g_main_file.state, MainFileState::Closed);
}

TEST_F(MainFileTest, DeleteRemovesEveryMatchingFileOfTheKind) {
    for (const char* f : {"a1.prn", "A2.PRN", "a3.wks"}) dir.write(f, "x");
    EXPECT_EQ(outcome_of([] { delete_file(FileKind::Print, "a*"); }), kReturned);
    EXPECT_EQ(dir.listing(), "a3.wks");
}

TEST_F(MainFileTest, AnUnmappedDriveIsNotReadyAndQuietDuringStartUp) {
    using Call = void (*)();
    // Lambdas without captures convert to plain function pointers, so one table can hold all four
    // calls. The letters D, E and O are valid but have no directory mapped to them.
    const Call calls[] = {
        [] { file_exists(FileKind::Worksheet, "d:budget"); },
        [] { open_input(FileKind::Worksheet, "d:budget"); },
        [] { create_output(FileKind::Worksheet, "e:budget"); },
        [] { delete_file(FileKind::Worksheet, "o:budget"); },
    };
    for (Call call : calls) {
        EXPECT_EQ(outcome_of(call), reported(Err::DriveNotReady));
        // Set again on each round, because the silent return to READY clears it, as the last check
        // of the loop shows.
        g_program.quiet_startup = true;
        EXPECT_EQ(outcome_of(call), kSilent);
        EXPECT_FALSE(g_program.quiet_startup);
    }
}

TEST_F(MainFileTest, QuietStartUpStillReportsAMissingFile) {
    g_program.quiet_startup = true;
    // A missing file is an ordinary false here, while opening it is an error that quiet start-up
    // does not suppress; that flag covers a drive that is not ready.
    EXPECT_FALSE(file_exists(FileKind::Worksheet, "AUTOCLC"));
    EXPECT_EQ(outcome_of([] { open_input(FileKind::Worksheet, "AUTOCLC"); }), reported(Err::FileDoesNotExist));
}

TEST_F(MainFileTest, TextLinesEndAtCarriageReturnOrCtrlZ) {
    // The byte 0xF7 comes back as 'w': without its top bit it is 0x77. Line feeds do not appear in
    // the lines returned.
    dir.write("lines.prn", "one\r\nt\xf7o\r\n\r\n" + std::string(240, 'x') + "\r\nlast\x1a");
    open_input(FileKind::Print, "lines");
    char line[kLineBufferSize];
    // The ending character stays in the line and counts in the length. The longest line allowed is
    // thus 240 characters and the carriage return, 241 in all, with a NUL after them in the
    // buffer.
    const std::string expected[] = {"one\r", "two\r", "\r", std::string(240, 'x') + "\r", "last\x1a"};
    for (const std::string& e : expected) {
        int n = read_text_line(line);
        EXPECT_EQ(std::string(line, n), e);
        EXPECT_EQ(line[n], '\0');
    }
}

TEST_F(MainFileTest, TextLinesLongerThan240CharactersAreRefused) {
    dir.write("long.prn", std::string(241, 'x') + "\r\n");
    open_input(FileKind::Print, "long");
    char line[kLineBufferSize];
    EXPECT_EQ(outcome_of([&] { read_text_line(line); }), reported(Err::InputLineTooLong));
}

TEST_F(MainFileTest, TextWithoutCtrlZEndsInPartOfFileMissing) {
    dir.write("noend.prn", "a\r\n");
    open_input(FileKind::Print, "noend");
    char line[kLineBufferSize];
    read_text_line(line);
    // The rest of the record reads as NULs; the line runs on into the end.
    EXPECT_EQ(outcome_of([&] { read_text_line(line); }), reported(Err::PartOfFileMissing));
}

// The process may write at most kLimit bytes into any file.
class FileSizeLimit {
public:
    // Lowers the soft limit alone. The hard limit stays as it was, which lets the destructor raise
    // the soft one again without privileges.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit holds for the whole process, so leaving it in place would make later writes in
    // other tests fail.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_;
};

TEST_F(MainFileTest, AFailedSaveLeavesTheOldFileIntactAndNoPartialFile) {
    const std::string old(1000, 'o');
    dir.write("BUDGET.WKS", old);
    {
        // The inner block ends the limit before the directory is inspected. 4096 bytes cannot fit
        // in 512, so the failure already comes from write_bytes.
        FileSizeLimit limit(512);
        create_output(FileKind::Worksheet, "budget");
        std::vector<uint8_t> data(4096, 'n');
        EXPECT_EQ(outcome_of([&] { write_bytes(data); }), reported(Err::DiskFull));
    }
    EXPECT_EQ(g_main_file.state, MainFileState::Closed);
    EXPECT_EQ(dir.read("BUDGET.WKS"), old);
    EXPECT_EQ(dir.listing(), "BUDGET.WKS");
    // The failure hits the closing records as well.
    {
        FileSizeLimit limit(512);
        create_output(FileKind::Worksheet, "budget");
        // 520 bytes are four full records, exactly the 512 allowed, and 8 bytes more. Those 8 with
        // the Ctrl-Z and padding make a fifth record, which would end at 640, so the write returns
        // normally and finish_output is the call that fails.
        write_bytes(std::vector<uint8_t>(520, 'n'));
        EXPECT_EQ(outcome_of([] { finish_output(); }), reported(Err::DiskFull));
    }
    EXPECT_EQ(dir.read("BUDGET.WKS"), old);
    EXPECT_EQ(dir.listing(), "BUDGET.WKS");
}

TEST_F(MainFileTest, AnOutputAbandonedByAnErrorLeavesTheOldFile) {
    dir.write("BUDGET.WKS", "old");
    create_output(FileKind::Worksheet, "budget");
    write_bytes(std::vector<uint8_t>(300, 'n'));
    // An error that has nothing to do with the file, raised in mid-save. The outcome is ignored;
    // what counts is that close_if_open, run by outcome_of, discards the unfinished output.
    outcome_of([] { report_error(Err::PrinterError); });
    EXPECT_EQ(g_main_file.state, MainFileState::Closed);
    EXPECT_EQ(dir.read("BUDGET.WKS"), "old");
    EXPECT_EQ(dir.listing(), "BUDGET.WKS");
    finish_output();   // nothing open: nothing happens
    EXPECT_EQ(dir.listing(), "BUDGET.WKS");
}

TEST(DiskFailures, HostFailuresMapToTheProgramsMessages) {
    struct Case { FileOp op; HostStatus status; Err error; };
    // Denied and NotFound get their message from the operation, so Denied means CannotCreateFile
    // for Create but DiskFull for Write. The other statuses name their own cause, and the
    // operation does not change it: NoSpace is DiskFull for both Create and Close.
    const Case cases[] = {
        {FileOp::Open, HostStatus::NotFound, Err::FileDoesNotExist},
        {FileOp::Open, HostStatus::Denied, Err::FileDoesNotExist},
        {FileOp::Create, HostStatus::Denied, Err::CannotCreateFile},
        {FileOp::Delete, HostStatus::Denied, Err::CannotDeleteFile},
        {FileOp::Close, HostStatus::Denied, Err::FileCloseError},
        {FileOp::Read, HostStatus::Denied, Err::PartOfFileMissing},
        {FileOp::Write, HostStatus::Denied, Err::DiskFull},
        {FileOp::ChangeDirectory, HostStatus::NotFound, Err::DirectoryMissing},
        {FileOp::HelpRead, HostStatus::NotFound, Err::CannotReadHelp},
        {FileOp::Create, HostStatus::NoSpace, Err::DiskFull},
        {FileOp::Close, HostStatus::NoSpace, Err::DiskFull},
        {FileOp::Create, HostStatus::WriteProtected, Err::WriteProtected},
        {FileOp::Write, HostStatus::IoError, Err::DiskError},
        {FileOp::Read, HostStatus::IoError, Err::DiskError},
        {FileOp::Open, HostStatus::NotDisk, Err::SystemError},
        {FileOp::Open, HostStatus::NotReady, Err::DriveNotReady},
        {FileOp::Read, HostStatus::Break, Err::CtrlBreak},
    };
    // These are plain tests without the fixture, so the global program state has to be cleared
    // here.
    g_program = {};
    for (const Case& c : cases)
        EXPECT_EQ(outcome_of([&] { report_file_failure(c.op, c.status); }), reported(c.error))
            << static_cast<int>(c.op) << " " << static_cast<int>(c.status);
    // Quiet start-up hides NotReady but not a real disk error. The flag is set once for both
    // calls, so the reported error must leave it in force for the second.
    g_program.quiet_startup = true;
    EXPECT_EQ(outcome_of([] { report_file_failure(FileOp::Open, HostStatus::IoError); }), reported(Err::DiskError));
    EXPECT_EQ(outcome_of([] { report_file_failure(FileOp::Open, HostStatus::NotReady); }), kSilent);
}

}  // namespace
}  // namespace clc
