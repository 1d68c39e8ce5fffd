#include <filesystem>

#include "drivers/screen_model.h"
#include "file_command_fixture.h"

namespace clc::testing {
namespace {

class FileNamePromptTest : public FileCommandTest {
protected:
    // A.WKS to J.WKS, each with its letter's place (1 to 10) in A1.
    void save_ten_files() {
        std::string keys;
        for (int i = 0; i < 10; ++i) keys += std::to_string(i + 1) + "~/FS" + static_cast<char>('a' + i) + "~";
        type(keys);
    }

    // What A1 holds after retrieving the name the list keys choose.
    std::string retrieved_with(const std::string& list_keys) {
        const std::string cells = dump_of(type("/FR" + list_keys + "~", true));
        return cells.substr(0, cells.find('\n'));
    }

    static std::string a1(int value) { return "A1 integer FF " + std::to_string(value); }
};

constexpr const char* kFirstRow = "A         B         C         D         E         F         G         H";

TEST_F(FileNamePromptTest, ListShowsOneRowOfTheKindsFilesInNameOrder) {
    save_ten_files();
    write_file("NOTES.PRN", "x\r\n\x1a");
    std::string out = type("/FR");
    EXPECT_EQ(screen_row(out, 1), "Enter name of file to retrieve:");
    EXPECT_EQ(screen_row(out, 2), kFirstRow);
    EXPECT_NE(screen_row(out, 0).find("MENU"), std::string::npos);

    out = type("/FR{DOWN}");
    EXPECT_EQ(screen_row(out, 2), "I         J");
}

// The highlighted cells of a row of the last screen, as '#'.
std::string lit(int row) {
    std::string marks;
    for (int c = 0; c < g_screen.columns; ++c) marks += g_screen.cells[row * g_screen.columns + c].highlight ? '#' : '.';
    return marks.substr(0, marks.find_last_of('#') + 1);
}

TEST_F(FileNamePromptTest, TheCurrentNameIsHighlighted) {
    save_ten_files();
    type("/FR");
    EXPECT_EQ(lit(2), "########");
    type("/FR{RIGHT}{DOWN}");
    EXPECT_EQ(lit(2), std::string(10, '.') + "########");
    type("/FR{RIGHT}~");
    EXPECT_EQ(lit(2), "");
}

struct ListMove {
    const char* keys;
    int chosen;   // 1 = A.WKS
};

TEST_F(FileNamePromptTest, CursorKeysMoveThroughTheList) {
    save_ten_files();
    const ListMove moves[] = {
        {"", 1},
        {"{RIGHT}", 2},
        {"{LEFT}", 10},               // from the first name to the last
        {"{END}{RIGHT}", 1},          // from the last to the first
        {"{RIGHT 7}{RIGHT}", 9},      // end of a row to the start of the next
        {"{RIGHT 8}{LEFT}", 8},       // and back
        {"{DOWN}", 9},
        {"{RIGHT 7}{DOWN}", 10},      // past the last name: the last name
        {"{DOWN}{DOWN}", 9},          // no row below: refused
        {"{UP}", 1},                  // no row above: refused
        {"{RIGHT}{DOWN}{UP}", 2},
        {"{END}{HOME}", 1},
    };
    for (const ListMove& m : moves) EXPECT_EQ(retrieved_with(m.keys), a1(m.chosen)) << m.keys;
}

TEST_F(FileNamePromptTest, ListOffersAtMost256Names) {
    save_ten_files();
    const std::string bytes = read_file("A.WKS");
    for (int i = 0; i < 260; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.WKS", i);
        write_file(name, bytes);
    }
    // A to F, then F000 on: the 256th name is F249; G to J are not offered.
    const std::string out = type("/FR{END}");
    EXPECT_EQ(screen_row(out, 2), "F242      F243      F244      F245      F246      F247      F248      F249");
}

TEST_F(FileNamePromptTest, EscInTheListGoesBackToTheMenu) {
    save_ten_files();
    const std::string out = type("/FR{ESC}");
    EXPECT_EQ(screen_row(out, 1).substr(0, 14), "Retrieve  Save");
}

TEST_F(FileNamePromptTest, EscInTheEditorStartsThePromptAgain) {
    save_ten_files();
    const std::string out = type("/FRzz{ESC}{ESC}");
    EXPECT_EQ(screen_row(out, 1), "Enter name of file to retrieve:");
    EXPECT_EQ(screen_row(out, 2), kFirstRow);
}

TEST_F(FileNamePromptTest, WithoutFilesOnlyTypingAndEscWork) {
    std::string out = type("/FR~{RIGHT}");
    EXPECT_EQ(screen_row(out, 1), "Enter name of file to retrieve:");
    EXPECT_EQ(screen_row(out, 2), "");
    out = type("/FR~{ESC}");
    EXPECT_EQ(screen_row(out, 1).substr(0, 14), "Retrieve  Save");
}

struct NameCase {
    const char* typed;
    const char* host_file;   // created, or empty
    const char* message;     // shown, or empty
};

TEST_F(FileNamePromptTest, TypedNamesBecomeFileNamesOfTheKind) {
    const NameCase cases[] = {
        {"budget", "BUDGET.WKS", ""},
        {"b:plan", "PLAN.WKS", ""},   // B: is the start directory too
        {"abcdefghijk", "ABCDEFGH.WKS", ""},
        {"budget.wks", "", "Illegal character in filename"},
        {"q:x", "", "Illegal disk name"},
        {"up..\\x", "", "Illegal character in filename"},
    };
    for (const NameCase& c : cases) {
        const std::string out = type(std::string("1~/FS") + c.typed + "~");
        EXPECT_EQ(message(out), c.message) << c.typed;
        if (*c.host_file) {
            EXPECT_TRUE(exists(c.host_file)) << c.typed;
        }
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        files += entry.path().extension() == ".WKS";
    EXPECT_EQ(files, 3u);
}

TEST_F(FileNamePromptTest, AStarNameTakesTheFirstMatchingFile) {
    save_ten_files();
    EXPECT_EQ(retrieved_with("c*"), a1(3));
}

}  // namespace
}  // namespace clc::testing
