/*
 * Checks searching, reading, writing and deleting files through DOS names, on drives that the
 * fixture points at a fresh temporary directory. Output goes through a fixed sequence: create,
 * write records, then commit or discard, and the file under its own name stays untouched until the
 * commit. Searches and kept listings hold state outside the caller's objects, so the order of
 * calls matters. The remaining tests cover temporary files left by dead processes, the mapping of
 * system errors to statuses, and the interrupt watch.
 */
#include "platform/host_files.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/host_directory.h"
#include "platform/host_drives.h"
#include "platform/host_signals.h"
#include "support/temp_dir.h"

namespace clc {
namespace {

constexpr int C = 2, D = 3;

// The host name must be a valid DOS name; an empty result is dereferenced here without a test.
DosName name(const char* host) { return *dos_name_of(host); }

DosName pattern(const char (&eleven)[12]) {
    DosName n;
    std::copy(eleven, eleven + 11, n.chars.begin());
    return n;
}

// Joins the found names in the order the search gives them, so a comparison checks order as well
// as content. A search that finds nothing, or fails, gives an empty text.
std::string found_names(const DosName& p) {
    std::string text;
    DosName found;
    // The next call takes no pattern or drive: the position is kept by the search itself, so no
    // other search may start inside this loop.
    for (HostStatus s = host_find_first(C, p, found); s == HostStatus::Ok; s = host_find_next(found))
        text += (text.empty() ? "" : "|") + std::string(found.chars.begin(), found.chars.end());
    return text;
}

class HostFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_reset_drives(dir.path().string())); }

    // Writes the bytes as whole records and commits them. The first failure is returned at once,
    // without a commit.
    HostStatus save(const char* file, const std::string& bytes) {
        HostOutput out;
        HostStatus s = host_create_output(C, name(file), out);
        if (s != HostStatus::Ok) return s;
        for (size_t at = 0; at < bytes.size(); at += kRecordSize) {
            // A fresh zeroed record for each turn keeps the tail of a short last record free of
            // bytes from the one before. One byte is therefore saved as a full record, while an
            // empty text writes no record and is still committed.
            std::array<uint8_t, kRecordSize> record{};
            std::copy_n(bytes.begin() + at, std::min<size_t>(kRecordSize, bytes.size() - at), record.begin());
            if ((s = host_write_record(out, record)) != HostStatus::Ok) return s;
        }
        return host_commit_output(out);
    }

    test::TempDir dir;
};

TEST_F(HostFiles, SearchShowsOnlyVisibleFilesInNameOrder) {
    test::TempDir outside;
    outside.write("secret.wks", "x");
    for (const char* f : {"zeta.wks", "ALPHA.WKS", "alpha.wks", "mid.WKS", "long_name_x.wks", "other.prn", ".h.wks"})
        dir.write(f, "x");
    dir.make_dir("folder.wks");
    std::filesystem::create_symlink(outside / "secret.wks", dir / "link.wks");
    std::filesystem::create_symlink(dir / "mid.WKS", dir / "inlink.wks");
    // Both spellings of alpha give one entry, since they are the same DOS name. The folder, the
    // link leading out, the hidden file and the stem of eleven characters are left out; the link
    // that stays inside the drive is shown.
    EXPECT_EQ(found_names(pattern("????????WKS")), "ALPHA   WKS|INLINK  WKS|MID     WKS|ZETA    WKS");
    // Nine question marks cover the eight name characters and the first of the extension, so PRN
    // matches and WKS does not.
    EXPECT_EQ(found_names(pattern("?????????RN")), "OTHER   PRN");
    EXPECT_EQ(found_names(pattern("Q???????WKS")), "");
    DosName found;
    EXPECT_EQ(host_find_first(D, pattern("????????WKS"), found), HostStatus::NotReady);
}

TEST_F(HostFiles, RecordsReadBackWithTheLastOnePaddedWithZeros) {
    // 200 bytes make one full record of 128 and a rest of 72, so the final z lands at index 199 -
    // 128 = 71 of the second record.
    std::string bytes(200, 'a');
    bytes[199] = 'z';
    dir.write("data.prn", bytes);
    HostFile file;
    ASSERT_EQ(host_open_file(C, name("DATA.PRN"), file), HostStatus::Ok);
    std::array<uint8_t, kRecordSize> record;
    int got = -1;
    ASSERT_EQ(host_read_record(file, record, got), HostStatus::Ok);
    EXPECT_EQ(got, 128);
    ASSERT_EQ(host_read_record(file, record, got), HostStatus::Ok);
    EXPECT_EQ(got, 72);
    EXPECT_EQ(record[71], 'z');
    EXPECT_EQ(record[72], 0);
    EXPECT_EQ(record[127], 0);
    // Reading at the end is a success with a count of zero, so callers must look at the count and
    // not at the status to stop.
    ASSERT_EQ(host_read_record(file, record, got), HostStatus::Ok);
    EXPECT_EQ(got, 0);
    // Record numbers start at zero: record 1 begins at byte 128 and is the short one. Record 9
    // lies past the end and also counts as an empty read.
    ASSERT_EQ(host_read_record_at(file, 1, record, got), HostStatus::Ok);
    EXPECT_EQ(got, 72);
    ASSERT_EQ(host_read_record_at(file, 9, record, got), HostStatus::Ok);
    EXPECT_EQ(got, 0);
}

TEST_F(HostFiles, OpenTakesTheFirstMatchAndRefusesWhatIsNotAVisibleFile) {
    test::TempDir outside;
    outside.write("secret.wks", "secret");
    dir.write("bb.wks", "B");
    dir.write("ba.wks", "A");
    dir.make_dir("dir.wks");
    std::filesystem::create_symlink(outside / "secret.wks", dir / "link.wks");
    HostFile file;
    // bb.wks was written first, yet ba.wks must be opened: the first match goes by name, not by
    // creation.
    ASSERT_EQ(host_open_file(C, pattern("B???????WKS"), file), HostStatus::Ok);
    std::array<uint8_t, kRecordSize> record;
    int got = 0;
    host_read_record(file, record, got);
    EXPECT_EQ(record[0], 'A');
    for (const char* n : {"DIR.WKS", "LINK.WKS", "NONE.WKS"})
        EXPECT_EQ(host_open_file(C, name(n), file), HostStatus::NotFound) << n;
    EXPECT_EQ(host_open_file(D, name("BA.WKS"), file), HostStatus::NotReady);
}

// While listings are kept, a folder is read once: what went meanwhile is
// gone, what came is found by its upper-case name only, and an entry turned
// into a link leading out of the drive is refused as it would be at once.
TEST_F(HostFiles, KeptListingsFindNewFilesByTheirExactNameOnly) {
    test::TempDir outside;
    outside.write("secret.wks", "secret");
    dir.write("gone.wks", "g");
    dir.write("swapped.wks", "s");
    HostFile file;
    {
        // The listings are kept as long as this object lives, so the inner block decides when
        // folders are read afresh.
        const FolderListingsKept listings;
        EXPECT_EQ(host_open_file(C, name("NONE.WKS"), file), HostStatus::NotFound);   // the folder is read
        std::filesystem::remove(dir / "gone.wks");
        std::filesystem::remove(dir / "swapped.wks");
        std::filesystem::create_symlink(outside / "secret.wks", dir / "swapped.wks");
        dir.write("lower.wks", "l");
        dir.write("UPPER.WKS", "u");
        for (const char* n : {"GONE.WKS", "SWAPPED.WKS", "LOWER.WKS"})
            EXPECT_EQ(host_open_file(C, name(n), file), HostStatus::NotFound) << n;
        EXPECT_EQ(host_open_file(C, name("UPPER.WKS"), file), HostStatus::Ok);
        EXPECT_EQ(found_names(pattern("????????WKS")), "");   // a search sees the folder as it was read
    }
    EXPECT_EQ(host_open_file(C, name("LOWER.WKS"), file), HostStatus::Ok);
    EXPECT_EQ(found_names(pattern("????????WKS")), "LOWER   WKS|UPPER   WKS");
}

TEST_F(HostFiles, NewFilesGetUpperCaseNamesAndReplacedFilesKeepTheirs) {
    ASSERT_EQ(save("BUDGET.WKS", std::string(128, 'n')), HostStatus::Ok);
    dir.write("old.wks", "old");
    // Group read without any right for others is an uncommon mode, so a replacement that took
    // default permissions would show.
    std::filesystem::permissions(dir / "old.wks", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                      std::filesystem::perms::group_read);
    ASSERT_EQ(save("OLD.WKS", std::string(128, 'r')), HostStatus::Ok);
    // The new file takes the upper-case DOS name, while the replaced one keeps its lower-case host
    // name and no second OLD.WKS appears beside it.
    EXPECT_EQ(dir.listing(), "BUDGET.WKS old.wks");
    EXPECT_EQ(dir.read("old.wks"), std::string(128, 'r'));
    EXPECT_EQ(std::filesystem::status(dir / "old.wks").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

TEST_F(HostFiles, OutputIsInvisibleUntilCommittedAndDiscardKeepsTheOldFile) {
    dir.write("KEEP.WKS", "old contents");
    HostOutput out;
    ASSERT_EQ(host_create_output(C, name("KEEP.WKS"), out), HostStatus::Ok);
    std::array<uint8_t, kRecordSize> record{};
    ASSERT_EQ(host_write_record(out, record), HostStatus::Ok);
    EXPECT_EQ(found_names(pattern("????????WKS")), "KEEP    WKS");
    EXPECT_EQ(dir.read("KEEP.WKS"), "old contents");
    host_discard_output(out);
    // The listing includes hidden names, so it also proves that the discard removed the temporary
    // file.
    EXPECT_EQ(dir.listing(), "KEEP.WKS");
    EXPECT_EQ(dir.read("KEEP.WKS"), "old contents");
}

TEST_F(HostFiles, OutputNeverReplacesWhatIsNotAFile) {
    test::TempDir outside;
    outside.write("target", "outside");
    dir.make_dir("FOLDER.WKS");
    std::filesystem::create_symlink(outside / "target", dir / "LINK.WKS");
    HostOutput out;
    // The refusal comes at creation, before any record is written, so neither the folder nor the
    // link's target can be touched.
    for (const char* n : {"FOLDER.WKS", "LINK.WKS"}) EXPECT_EQ(host_create_output(C, name(n), out), HostStatus::Denied) << n;
    // Wildcards and a blank name stand for no single file, so there is nothing to create.
    EXPECT_EQ(host_create_output(C, pattern("A???????WKS"), out), HostStatus::Denied);
    EXPECT_EQ(host_create_output(C, pattern("        WKS"), out), HostStatus::Denied);
    EXPECT_EQ(host_create_output(D, name("NEW.WKS"), out), HostStatus::NotReady);
    EXPECT_EQ(outside.read("target"), "outside");
    EXPECT_EQ(dir.listing(), "FOLDER.WKS LINK.WKS");
}

TEST_F(HostFiles, DeleteRemovesEveryMatchButNeverALinksTarget) {
    dir.write("one.prn", "1");
    dir.write("TWO.PRN", "2");
    dir.write("keep.wks", "k");
    std::filesystem::create_symlink(dir / "keep.wks", dir / "link.prn");
    ASSERT_EQ(host_delete_files(C, pattern("????????PRN")), HostStatus::Ok);
    // The link matched and is gone, while the file it pointed to remains under its own name.
    EXPECT_EQ(dir.listing(), "keep.wks");
    EXPECT_EQ(host_delete_files(C, name("NONE.WKS")), HostStatus::NotFound);
    EXPECT_EQ(host_delete_files(D, name("KEEP.WKS")), HostStatus::NotReady);
}

// Gives a process number that no longer belongs to a process. The wait is needed because a child
// that has ended keeps its number until its parent collects it. The child leaves by _exit so that
// it does not run the exit handlers or flush the buffers copied from the test program.
pid_t finished_process() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// What a save cut off by kill -9 leaves behind goes at start-up and before
// the next output in that directory; files of running processes stay.
TEST_F(HostFiles, LeftoversOfProcessesThatNoLongerRunAreRemoved) {
    const std::string dead = ".clc-" + std::to_string(finished_process()) + "-1.tmp";
    const std::string mine = ".clc-" + std::to_string(getpid()) + "-7.tmp";
    const std::string running = ".clc-" + std::to_string(getppid()) + "-1.tmp";
    // Kept are names with the number of a running process, here this one and its parent, names
    // that do not have two numbers, and an ordinary file.
    const std::string others[] = {mine, running, ".clc-x-1.tmp", ".clc-12.tmp", "OLD.WKS"};
    dir.write(dead, "cut off");
    for (const std::string& n : others) dir.write(n, "keep");
    dir.make_dir("sub");
    std::filesystem::copy_file(dir / dead, dir / "sub" / dead);
    host_remove_leftover_outputs();
    EXPECT_FALSE(dir.exists(dead));
    EXPECT_TRUE(dir.exists("sub/" + dead));   // not a current directory
    for (const std::string& n : others) EXPECT_TRUE(dir.exists(n)) << n;

    ASSERT_EQ(host_change_directory(C, "sub"), HostStatus::Ok);
    // Creating output in sub clears the dead file there first, so the listing afterwards holds
    // just the new file.
    ASSERT_EQ(save("NEW.WKS", "x"), HostStatus::Ok);
    EXPECT_EQ(dir.listing("sub"), "NEW.WKS");
}

// Drives that share a folder have it looked through once; one that has
// moved elsewhere has its own folder looked through too.
TEST_F(HostFiles, LeftoversGoFromEveryCurrentDirectory) {
    const std::string dead = ".clc-" + std::to_string(finished_process()) + "-1.tmp";
    dir.write(dead, "cut off");
    dir.make_dir("sub");
    std::filesystem::copy_file(dir / dead, dir / "sub" / dead);
    // C now stands in sub while A and B remain in the start directory, so both folders are current
    // ones.
    ASSERT_EQ(host_change_directory(C, "sub"), HostStatus::Ok);
    host_remove_leftover_outputs();
    EXPECT_FALSE(dir.exists(dead));
    EXPECT_FALSE(dir.exists("sub/" + dead));
}

TEST(HostStatusOfErrno, DeviceConditionsAreToldApartFromRefusals) {
    struct Case { int error; HostStatus status; };
    const Case cases[] = {
        {ENOENT, HostStatus::NotFound},      {EROFS, HostStatus::WriteProtected}, {ENOSPC, HostStatus::NoSpace},
        {EDQUOT, HostStatus::NoSpace},       {EFBIG, HostStatus::NoSpace},        {EIO, HostStatus::IoError},
        {ENOMEDIUM, HostStatus::NotReady},   {ENXIO, HostStatus::NotDisk},        {EACCES, HostStatus::Denied},
        {EMFILE, HostStatus::Denied},
    };
    for (const Case& c : cases) EXPECT_EQ(status_from_errno(c.error), c.status) << c.error;
}

int g_outer_calls = 0;
void outer_handler(int) { ++g_outer_calls; }

TEST(BreakWatch, InterruptDuringARequestIsABreakAndOtherwiseKeepsItsHandler) {
    // The handler found at the start is stored in previous and put back at the end, so the test
    // runner keeps its own.
    struct sigaction action {}, previous {};
    action.sa_handler = outer_handler;
    sigaction(SIGINT, &action, &previous);
    {
        BreakWatch watch;
        EXPECT_FALSE(watch.fired());
        {
            BreakWatch inner;
            // raise returns after the handler has run, so the result can be checked on the next
            // line without waiting.
            raise(SIGINT);
            EXPECT_TRUE(inner.fired());
        }
        // The inner watch must not use up the break: the outer one sees it too, even after the
        // inner one has ended.
        EXPECT_TRUE(watch.fired());
    }
    // The outer handler was not called during the watch, and the next interrupt shows that it is
    // installed again.
    EXPECT_EQ(g_outer_calls, 0);
    raise(SIGINT);
    EXPECT_EQ(g_outer_calls, 1);
    sigaction(SIGINT, &previous, nullptr);
}

}  // namespace
}  // namespace clc
