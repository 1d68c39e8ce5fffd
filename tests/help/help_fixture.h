// Help files compiled from source text into the run's directory, and the
// help screen read back from the virtual screen.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/screen_model.h"
#include "help_encoder.h"
#include "help_source.h"
#include "support/batch_test.h"

namespace clc::test {

struct CompiledHelp {
    std::vector<help_compiler::SourceScreen> screens;
    std::map<std::string, uint16_t> numbers;
    std::vector<uint8_t> file;
};

// Compiles source texts; fails the test on a compiler message.
inline CompiledHelp compile_help(const std::vector<std::string>& sources) {
    CompiledHelp help;
    std::string message;
    for (const std::string& text : sources)
        EXPECT_TRUE(help_compiler::parse_help_source(text, "test", help.screens, message)) << message;
    EXPECT_TRUE(help_compiler::number_screens(help.screens, help.numbers, message)) << message;
    EXPECT_TRUE(help_compiler::encode_help_file(help.screens, help.numbers, help.file, message)) << message;
    return help;
}

// The help sources kept in the project.
inline std::vector<std::string> project_help_sources() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(CLC_HELP_SOURCE_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

class HelpTest : public BatchTest {
protected:
    void install(const std::vector<uint8_t>& file) { dir_.write("CLC.HLP", file); }
    CompiledHelp install(const std::vector<std::string>& sources) {
        CompiledHelp help = compile_help(sources);
        install(help.file);
        return help;
    }

    // The help text rows 3 to the last of the screen now shown.
    static std::vector<std::string> help_rows() {
        std::vector<std::string> rows;
        for (int r = 3; r < g_screen.rows; ++r) rows.push_back(screen_row_text(g_screen, r));
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }

    void SetUp() override {
        BatchTest::SetUp();
        run(kPastStartup);
        startup_beeps_ = g_screen.beeps;
    }

    // Beeps of a start-up without a configuration file, which every run counts.
    int startup_beeps() const { return startup_beeps_; }

    static const ScreenCell& cell(int column, int row) { return g_screen.cells[row * g_screen.columns + column]; }

    // The column of the highlighted cells' start on a row, or -1.
    static int highlight_on_row(int row) {
        for (int c = 0; c < g_screen.columns; ++c)
            if (cell(c, row).highlight) return c;
        return -1;
    }

private:
    int startup_beeps_ = 0;
};

}  // namespace clc::test
