/*
 * Builds driver files in temporary folders, whole or deliberately damaged, and checks what loading
 * makes of them: the result code, the pointers and sizes in the global g_drivers, and the message
 * printed. The fixture starts the harness and writes a standard set of files; a test then
 * replaces, removes or links one of them and calls load_driver for one kind or load_drivers for
 * the set. Because g_drivers and the harness choice are shared by the whole process, they are put
 * back around each test. Two tests without the fixture cover the backend lookup and the layout of
 * the written files.
 */
#include "drivers/driver_loader.h"

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "drivers/backend_registry.h"
#include "drivers/backends.h"

#include "drivers/drivers.h"
#include "drivers/harness.h"
#include "support/temp_dir.h"

namespace clc {
namespace {

// Every test loads through the harness, so no terminal is needed.
class Loader : public ::testing::Test {
protected:
    // The harness starts before anything is loaded, since it has to stand in for the terminal by
    // then. Its 100 by 30 differs from the 80 by 25 used elsewhere, so a size found later can be
    // traced to it.
    void SetUp() override {
        reset_drivers();
        ASSERT_EQ(start_harness({.columns = 100, .rows = 30, .keys = ""}), "");
        ASSERT_EQ(write_standard_driver_files(start.path()), "");
        dirs = {start.path(), ""};
    }
    // Drivers are closed while the harness behind them is still running; it stops last.
    void TearDown() override {
        close_drivers();
        reset_drivers();
        stop_harness();
    }

    // Gives a well-formed image with a zeroed data area of the size this kind needs. Tests write
    // it as it is or damage a copy.
    std::vector<uint8_t> file(DriverKind kind, std::string_view backend) {
        return build_driver_file(kind, std::vector<uint8_t>(driver_data_size(kind), 0), backend);
    }

    test::TempDir start;
    ProgramFolders dirs;
};

TEST_F(Loader, ResultCodes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> td;   // empty: no TD.DRV at all
        LoadResult result;
    };
    auto td = file(DriverKind::TextDisplay, "terminal");
    // Changes one byte in a copy, leaving td intact for the other cases. The header fields are
    // words with the low byte first, so one byte is enough for values below 256.
    auto with = [&](size_t offset, uint8_t value) {
        auto f = td;
        f[offset] = value;
        return f;
    };
    auto cut = [&](size_t length) { return std::vector<uint8_t>(td.begin(), td.begin() + length); };
    // 0x7F is 127, while this file is only 77 bytes long.
    std::vector<uint8_t> unnamed = with(kInitEntryField, 0x7F);        // entry past the end
    std::vector<uint8_t> unknown = file(DriverKind::TextDisplay, "no such backend");
    std::vector<uint8_t> harness = file(DriverKind::TextDisplay, "harness");   // chosen by clc-batch, never by a file
    std::vector<uint8_t> tiny = with(kSizeField, kHeaderSize + 2);     // size stops before the rows word
    const Case cases[] = {
        {"loads", td, LoadResult::Loaded},
        {"missing file", {}, LoadResult::CannotOpen},
        {"kind 2 in TD.DRV", with(kKindField, 2), LoadResult::WrongKind},
        {"version 2", with(kVersionField, 2), LoadResult::WrongVersion},
        {"header cut short", cut(kHeaderSize - 1), LoadResult::Incomplete},
        {"shorter than its size field", cut(td.size() - 1), LoadResult::Incomplete},
        {"size without the data words", tiny, LoadResult::Incomplete},
        {"entry outside the file", unnamed, LoadResult::InitFailed},
        {"entry naming no backend", unknown, LoadResult::InitFailed},
        {"entry naming the harness", harness, LoadResult::InitFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, a driver loaded by an earlier case would still be set when the td
        // pointer is checked below.
        reset_drivers();
        std::filesystem::remove(start.path() / "TD.DRV");
        if (!c.td.empty()) start.write("TD.DRV", c.td);
        EXPECT_EQ(load_driver(DriverKind::TextDisplay, kInterfaceVersion, dirs), c.result);
        EXPECT_EQ(g_drivers.td != nullptr, c.result == LoadResult::Loaded);
    }
}

// A link is followed only inside the folder, and only a regular file is
// read: a FIFO or a device would hang start-up or eat memory.
TEST_F(Loader, DriverFileIsARegularFileReachedInsideItsFolder) {
    test::TempDir outside;
    // The outside folder holds a good TD.DRV, so the link to it can be refused only for where it
    // leads, not for its contents.
    ASSERT_EQ(write_standard_driver_files(outside.path()), "");
    start.write("real.drv", file(DriverKind::TextDisplay, "terminal"));
    const auto td = start.path() / "TD.DRV";
    struct Case {
        const char* what;
        // Run inside the loop rather than when the table is built, as all cases create the same
        // path.
        std::function<void()> make;
        LoadResult result;
    };
    const Case cases[] = {
        {"a link inside the folder", [&] { std::filesystem::create_symlink("real.drv", td); }, LoadResult::Loaded},
        {"a link leading out", [&] { std::filesystem::create_symlink(outside / "TD.DRV", td); }, LoadResult::CannotOpen},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(td.c_str(), 0600), 0); }, LoadResult::CannotOpen},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", td); }, LoadResult::CannotOpen},
        {"a directory", [&] { std::filesystem::create_directory(td); }, LoadResult::CannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_drivers();
        // remove_all also copes with the directory case, and it removes a link itself, not the
        // file it points to.
        std::filesystem::remove_all(td);
        c.make();
        EXPECT_EQ(load_driver(DriverKind::TextDisplay, kInterfaceVersion, dirs), c.result);
    }
}

TEST(BackendRegistry, DriverFilesChooseOnlyTheProgramsOwnBackends) {
    // There is no fixture here to set the process-wide choice, so the test sets it first and puts
    // it back at the end.
    select_harness(false);
    struct Case {
        DriverKind kind;
        std::string_view name;
        bool found;
    };
    // Names are looked up within a kind: terminal exists for the display and the keyboard but not
    // for the printer.
    const Case cases[] = {
        {DriverKind::TextDisplay, "terminal", true}, {DriverKind::Keyboard, "terminal", true},
        {DriverKind::Printer, "file", true},         {DriverKind::Graphics, "none", true},
        {DriverKind::TextDisplay, "harness", false}, {DriverKind::Keyboard, "harness", false},
        {DriverKind::Printer, "terminal", false},    {DriverKind::Keyboard, "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(find_backend(c.kind, c.name) != nullptr, c.found) << c.name;
    // Under clc-batch the harness stands in for the terminal, still not by its own name.
    select_harness(true);
    EXPECT_EQ(find_backend(DriverKind::Keyboard, "terminal")->kb, &kHarnessKeyboard);
    EXPECT_EQ(find_backend(DriverKind::Keyboard, "harness"), nullptr);
    select_harness(false);
}

TEST_F(Loader, GraphicsNoneFailsItsInitialisation) {
    // The lookup of none succeeds for graphics, so this failure comes from the backend's own
    // initialisation and not from an unknown name.
    EXPECT_EQ(load_driver(DriverKind::Graphics, kInterfaceVersion, dirs), LoadResult::InitFailed);
    EXPECT_EQ(g_drivers.gd, nullptr);
    EXPECT_EQ(g_drivers.graphics, Graphics::None);
}

TEST_F(Loader, FreeMemoryMovesByEachFileRoundedToParagraphs) {
    // Sizes chosen to round differently: a padded TD.DRV of exactly 96 bytes.
    auto td = file(DriverKind::TextDisplay, "terminal");
    td.resize(96, 0);
    // The size field has to follow the padding, or the file would still claim its old length.
    td[kSizeField] = 96;
    start.write("TD.DRV", td);
    constexpr uint32_t kStart = 0x1234;
    g_drivers.free_memory_start = kStart;
    ASSERT_TRUE(load_drivers(dirs));
    // A 77-byte file takes (77 + 15) / 16 = 5 paragraphs, and the 96-byte one exactly 6. The three
    // together move the start by 16, from 0x1234 to 0x1244.
    uint32_t expected = kStart;
    for (const char* name : {"TD.DRV", "KB.DRV", "PR.DRV"})
        expected += static_cast<uint32_t>((std::filesystem::file_size(start.path() / name) + 15) / 16);
    EXPECT_EQ(g_drivers.free_memory_start, expected);   // GD.DRV failed: it takes nothing
    EXPECT_EQ(expected - kStart, 6u + 5u + 5u);
}

TEST_F(Loader, TextDisplaySizeComesFromItsDataWords) {
    ASSERT_TRUE(load_drivers(dirs));
    EXPECT_EQ(g_drivers.columns, 100);   // the harness's, written over the 0 x 0 of TD.DRV
    EXPECT_EQ(g_drivers.rows, 30);
    EXPECT_EQ(g_drivers.cells, 3000);
    EXPECT_EQ(harness_screen().columns, 100);
    EXPECT_NE(g_drivers.kb, nullptr);
    EXPECT_NE(g_drivers.pr, nullptr);
    EXPECT_EQ(g_drivers.graphics, Graphics::None);
    // TearDown closes again after this, so close_drivers must also work when nothing is loaded.
    close_drivers();
    EXPECT_EQ(g_drivers.td, nullptr);
    EXPECT_EQ(g_drivers.kb, nullptr);
}

TEST_F(Loader, StartDirectoryFirstThenBesideTheProgram) {
    test::TempDir program;
    ASSERT_EQ(write_standard_driver_files(program.path()), "");
    dirs.program_dir = program.path();
    // A bad TD.DRV in the start directory hides the good one beside the program.
    auto bad = file(DriverKind::TextDisplay, "terminal");
    bad[kVersionField] = 9;
    start.write("TD.DRV", bad);
    EXPECT_EQ(load_driver(DriverKind::TextDisplay, kInterfaceVersion, dirs), LoadResult::WrongVersion);
    // Only a file that is absent lets the search go on to the program's folder; one that is
    // present but bad ends it.
    std::filesystem::remove(start.path() / "TD.DRV");
    EXPECT_EQ(load_driver(DriverKind::TextDisplay, kInterfaceVersion, dirs), LoadResult::Loaded);
    // Names match whatever their case.
    std::filesystem::rename(program.path() / "KB.DRV", program.path() / "kb.drv");
    // With the start directory's copy gone, the lower-case file beside the program is the only one
    // left to find.
    std::filesystem::remove(start.path() / "KB.DRV");
    EXPECT_EQ(load_driver(DriverKind::Keyboard, kInterfaceVersion, dirs), LoadResult::Loaded);
}

TEST_F(Loader, FailureWritesTheMessageAndClosesWhatWasLoaded) {
    // The keyboard is loaded before the printer and the text display after it, so a failure here
    // shows both the clean-up and the early stop.
    start.write("PR.DRV", file(DriverKind::Keyboard, "terminal"));   // kind 2 in PR.DRV
    g_drivers.free_memory_start = 0x100;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(load_drivers(dirs));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error loading driver\n");
    EXPECT_EQ(g_drivers.kb, nullptr);    // loaded, then closed
    EXPECT_EQ(g_drivers.td, nullptr);    // never tried
}

TEST_F(Loader, MissingGraphicsIsSilent) {
    // Graphics is the one driver treated as optional here: load_drivers still returns true, where
    // the bad PR.DRV above made it fail.
    std::filesystem::remove(start.path() / "GD.DRV");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(load_drivers(dirs));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(g_drivers.graphics, Graphics::None);
}

TEST(DriverFile, StandardFilesCarryHeaderDataAndBackendName) {
    test::TempDir dir;
    // The folder new does not exist yet, so the writer has to create it.
    ASSERT_EQ(write_standard_driver_files(dir.path() / "new"), "");
    const std::string td = dir.read("new/TD.DRV");
    // 64 bytes of header, two data words, then terminal with its closing NUL.
    ASSERT_EQ(td.size(), 64u + 4u + 9u);
    // A view into td, which must therefore outlive it.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(td.data()), td.size());
    EXPECT_EQ(image_word(bytes, kSizeField), td.size());
    EXPECT_EQ(image_word(bytes, kKindField), 0);
    EXPECT_EQ(image_word(bytes, kVersionField), 1);
    EXPECT_EQ(image_word(bytes, kColumnsWord), 0);
    EXPECT_EQ(image_word(bytes, kRowsWord), 0);
    EXPECT_EQ(image_name(bytes, *image_word(bytes, kInitEntryField)), "terminal");
    const std::string gd = dir.read("new/GD.DRV");
    // The length 5 keeps the closing NUL in the comparison. Since substr runs to the end of the
    // file, this also shows that nothing follows the name.
    EXPECT_EQ(gd.substr(0x53), std::string("none", 5));
}

}  // namespace
}  // namespace clc
