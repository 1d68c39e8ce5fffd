// Writes the fuzzers' first inputs with the program's own writers, so that
// they follow the file formats as they are:
//   make_seeds DRIVE WORKSHEETS CONFIGURATIONS KEY_SESSIONS
// DRIVE is a scratch directory used as drive C:; a worksheet seed is the
// read mode byte followed by a worksheet file; a key-session seed is a key
// sequence that once broke the program.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "files/configuration.h"
#include "files/directories.h"
#include "files/file_layer.h"
#include "files/worksheet_writer.h"
#include "formula/compiler.h"
#include "frame/error.h"
#include "fresh_worksheet.h"
#include "key_tokens.h"
#include "number/cell_number.h"
#include "number/number_stack.h"
#include "sheet/cell_store.h"
#include "sheet/formula_record.h"
#include "sheet/name_list.h"
#include "sheet/worksheet_settings.h"
#include "ui/display_window.h"

namespace {

using namespace clc;

// Read modes of worksheet_reader_fuzz: Retrieve, Combine Add at a far
// target, Combine of the named range "A".
constexpr uint8_t kRetrieve = 0;
constexpr uint8_t kFarAdd = 0xF2;
constexpr uint8_t kNamedCombine = 4;

void build_worksheet() {
    push_int(7);
    store_number({0, 0});
    push_double(0.1);
    store_number({1, 0});
    store_label({0, 1}, "'Label");
    set_cell_format({1, 1}, 0x72);
    uint16_t row = 2;
    for (const char* text : {"+$A$1*2+A1", "@SUM(A1..B2)/@COUNT($A$1..B$2)", "@IF(A1>1,@PI,@NA)"}) {
        const CellRef at{0, row++};
        const CompileResult code = compile_formula(text, at);
        if (code.ok) store_formula(at, g_compile_buffer.data(), code.length);
    }
    store_label({2, 0}, "'{GOTO}Z1~/XQ");
    set_name_range(add_name(g_range_names, "a"), {0, 0, 1, 1});
    set_name_range(add_name(g_range_names, "\\a"), {2, 0, 2, 0});
    const GraphRecord graph = reset_graph_record();
    std::copy(graph.begin(), graph.end(), entry_data(add_name(g_named_graphs, "g")));
    WorksheetSettings& settings = g_worksheet_settings;
    settings.print.range = {0, 0, 1, 3};
    settings.query = {{0, 0, 1, 3}, {0, 0, 0, 1}, {3, 0, 4, 9}, 1};
    settings.sort_range = {0, 1, 1, 3};
    settings.primary_key.key = {0, 1, 0, 1};
    settings.distribution_values = {0, 0, 0, 3};
    settings.distribution_bins = {255, 0, 255, 2047};
    g_windows.split = Split::Horizontal;
    g_windows.windows[0].visible_rows = 10;
    g_windows.windows[1].visible_rows = 9;
    g_windows.windows[0].column_widths[1] = 14;
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// These once broke the program: titles wider than the window sent BIG LEFT
// past column IV, and the column width that followed wrote outside the width
// table; the counts of bins in column IV wrapped round onto column A; text
// justified into too small a range was cut to what one label holds. The
// others each start one command at the sheet's edges.
const struct {
    const char* name;
    std::initializer_list<std::string_view> tokens;
} kKeySessionSeeds[] = {
    {"wide-titles-big-left",
     {"{RIGHT 3}", "/WTV", "/WGC", "51~", "{GOTO}IV1~", "{BACKTAB}", "{BACKTAB}", "/WCS", "5", "~"}},
    {"split-wide-titles-big-left",
     {"{GOTO}B2~", "/WWH", "{WINDOW}", "{RIGHT}", "/WTB", "/WGC", "72~", "{GOTO}IV8~", "{BACKTAB}", "/WCS",
      "72~"}},
    {"distribution-bins-in-column-iv", {"1", "~", "{GOTO}IV1~", "2", "~", "/DD", "A1..B3", "~", "IV", "5", "~"}},
    {"justify-would-cut-text",
     {"'aaaa bbbb cccc dddd eeee ffff", "~", "{DOWN}", fuzzing::kLongLabel, "~", "{DOWN}", fuzzing::kLongLabel, "~",
      "{HOME}", "/RJ", "A1..B3", "~"}},
    {"copy-past-edges", {"1", "~", "{RIGHT}", "+A1", "~", "/C", "A1..B3", "~", "IV", "5", "~", "~", "{GOTO}IV8~", "/C", "A1..B3", "~", "~"}},
    {"move-whole-sheet", {"1", "~", "/M", "A1..IV2048", "~", "B2", "~", "/M", "A1", "~", "A2048", "~"}},
    {"insert-delete-edges-protected",
     {"{GOTO}IV8~", "5", "~", "/WIC", "~", "/WDR", "A1..A2048", "~", "/WGPE", "/WIR", "~", "/WDC", "~", "/RE", "~"}},
    {"names-like-addresses",
     {"1", "~", "/RNC", "A1", "~", "B2", "~", "+A1", "~", "{GOTO}", "A1", "~", "/RNLR", "~", "/RND", "A1", "~",
      "/RNR"}},
    {"macro-calls-itself", {"'/XC", "A1", "{TILDE}", "~", "/RNC", "\\A", "~", "~", "{ALT-A}"}},
    {"macro-returns-without-call", {"'/XR", "~", "/RNC", "\\A", "~", "~", "{ALT-A}"}},
    {"macro-inserts-above-itself",
     {"{DOWN}", "'/WIR{TILDE}", "~", "{DOWN}", "'/XQ", "~", "{UP}", "/RNC", "\\A", "~", "~", "{ALT-A}"}},
    {"macro-user-menu",
     {"'/XM", "B2", "{TILDE}", "~", "{GOTO}B2~", "1", "~", "{RIGHT}", "@NA", "~", "{HOME}", "/RNC", "\\B", "~",
      "~", "{ALT-B}", "{RIGHT}", "~"}},
    {"print-whole-sheet", {"1", "~", "/PF", "OUT~", "r", "A1..IV2048", "~", "g", "q"}},
    {"data-on-one-row",
     {"3", "~", "{RIGHT}", "1", "~", "/DSD", "A1", "~", "p", "A1", "~", "a", "~", "g", "/DQI", "A1", "~",
      "c", "A1", "~", "e", "q", "/DD", "A1..B3", "~", "A1", "~"}},
    {"fill-table-justify",
     {"/DF", "A1..A2048", "~", "~", "~", "~", "/DT1", "A1..B3", "~", "A1", "~", "'aaaa bbbb cccc dddd eeee ffff", "~",
      "/RJ", "A1..A2048", "~"}},
};

void write_seed(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void save(const char* name, const CellRange& range, SaveMode mode) {
    create_output(FileKind::Worksheet, name);
    write_worksheet(range, mode);
    finish_output();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_seeds DRIVE WORKSHEETS CONFIGURATIONS KEY_SESSIONS\n";
        return 2;
    }
    const std::filesystem::path drive = argv[1], worksheets = argv[2], configurations = argv[3],
                                key_sessions = argv[4];
    try {
        start_file_layer(drive.string());
        fuzzing::fresh_worksheet();
        build_worksheet();
        save("FULL", whole_worksheet(), SaveMode::Formulas);
        save("PART", {0, 1, 1, 3}, SaveMode::Values);
        fuzzing::fresh_worksheet();
        save("EMPTY", whole_worksheet(), SaveMode::Formulas);
        write_default_configuration(drive.string());
    } catch (const ResumeMainLoop&) {
        std::cerr << "make_seeds: " << error_message(take_last_error().number) << '\n';
        return 1;
    }
    const std::string full = file_bytes(drive / "FULL.WKS");
    write_seed(worksheets / "full", char(kRetrieve) + full);
    write_seed(worksheets / "full-add", char(kFarAdd) + full);
    write_seed(worksheets / "full-named", char(kNamedCombine) + full);
    write_seed(worksheets / "part", char(kRetrieve) + file_bytes(drive / "PART.WKS"));
    write_seed(worksheets / "empty", char(kRetrieve) + file_bytes(drive / "EMPTY.WKS"));
    write_seed(configurations / "built-in", file_bytes(drive / "CLC.CNF"));
    for (const auto& seed : kKeySessionSeeds) {
        std::optional<std::string> input = fuzzing::key_session_input(seed.tokens);
        if (!input) {
            std::cerr << "make_seeds: a key of seed " << seed.name << " is not a token\n";
            return 1;
        }
        write_seed(key_sessions / seed.name, *input);
    }
    return 0;
}
