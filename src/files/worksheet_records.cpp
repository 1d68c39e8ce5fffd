/*
 * Converts worksheet settings between the program's global state and file records. Each table
 * entry joins a record type and data length to two functions, one putting the present value into a
 * FieldWriter and one taking it from a FieldReader. The two share no field names, only an order,
 * so a field added or moved on one side needs the same change on the other and in the length.
 * Readers check bytes that choose a case or a limit, and nearly all store straight into live
 * settings; protection alone is set aside. Windows have their own pair of functions because their
 * record is written shorter than it is read.
 */
#include "files/worksheet_records.h"

#include <algorithm>
#include <string_view>

#include "files/configuration.h"
#include "formula/recalculation.h"
#include "frame/program_state.h"
#include "sheet/cell_store.h"
#include "ui/cell_entry.h"

namespace clc {

// Starts empty, so a file without a protection record can be told from one whose record says off.
std::optional<bool> g_protection_in_file;

namespace {

constexpr std::string_view kGlobalLabelPrefixes = "'\"^";

WorksheetSettings& ws() { return g_worksheet_settings; }

// On is written as 0xFF, but the readers below take any nonzero byte as on, so a 1 also counts.
uint8_t flag_byte(bool on) { return on ? kOn : 0; }

// Tested before the cast, because a Split made from some other byte would match none of the enum's
// cases.
bool is_split_byte(uint8_t b) {
    return b == uint8_t(Split::None) || b == uint8_t(Split::Vertical) || b == uint8_t(Split::Horizontal);
}

bool is_order_byte(uint8_t b) {
    return b == uint8_t(RecalcOrder::Natural) || b == uint8_t(RecalcOrder::Columnwise) ||
           b == uint8_t(RecalcOrder::Rowwise);
}

constexpr Next kGoOn = Next::Continue;

}  // namespace

// The number after each type is the data length in bytes and must equal what the writing function
// puts out, here a single u8 for each record.
const std::array<RecordType, 5> kLeadingSettings = {{
    {wks::kIterationCount, 1, [](FieldWriter& o) { o.u8(g_recalc.iterations); },
     [](FieldReader& i) {
         const uint8_t n = i.u8();
         // A count outside the limits is dropped and the present one stays. With limits of 1 and
         // 50, a byte of 0 or 200 changes nothing.
         if (n >= kMinIterations && n <= kMaxIterations) set_iteration_count(n);
         return kGoOn;
     }},
    {wks::kRecalcMode, 1, [](FieldWriter& o) { o.u8(flag_byte(g_program.auto_recalc)); },
     [](FieldReader& i) {
         g_program.auto_recalc = i.u8() != 0;
         return kGoOn;
     }},
    {wks::kRecalcOrder, 1, [](FieldWriter& o) { o.u8(uint8_t(g_recalc.order)); },
     [](FieldReader& i) {
         const uint8_t b = i.u8();
         // An unknown byte keeps the present order, unlike the split below, which falls back to a
         // fixed value.
         if (is_order_byte(b)) set_recalc_order(RecalcOrder(b));
         return kGoOn;
     }},
    {wks::kSplit, 1, [](FieldWriter& o) { o.u8(uint8_t(g_windows.split)); },
     [](FieldReader& i) {
         const uint8_t b = i.u8();
         // An unknown byte becomes None, so the split in force before reading does not survive a
         // bad record.
         g_windows.split = is_split_byte(b) ? Split(b) : Split::None;
         return kGoOn;
     }},
    {wks::kSync, 1, [](FieldWriter& o) { o.u8(flag_byte(g_windows.synchronised)); },
     [](FieldReader& i) {
         g_windows.synchronised = i.u8() != 0;
         return kGoOn;
     }},
}};

// Lengths add up from the fields: a range takes 8 bytes and a u8 takes 1, so the data table is 1 +
// 3 * 8 = 25 and a sort key is 8 + 1 = 9.
const std::array<RecordType, 17> kTrailingSettings = {{
    {wks::kDataTable, 25,
     [](FieldWriter& o) {
         const DataTableSettings& t = ws().data_table;
         o.u8(t.kind);
         o.range(t.table);
         o.range(t.input_1);
         o.range(t.input_2);
     },
     [](FieldReader& i) {
         DataTableSettings& t = ws().data_table;
         // Taken in exactly the order written. Swapping two of the ranges would still fill 25
         // bytes and raise no error, but would exchange the settings.
         t.kind = i.u8();
         t.table = i.range();
         t.input_1 = i.range();
         t.input_2 = i.range();
         return kGoOn;
     }},
    {wks::kQuery, 25,
     [](FieldWriter& o) {
         const QuerySettings& q = ws().query;
         o.range(q.input);
         o.range(q.criterion);
         o.range(q.output);
         o.u8(q.last_query);
     },
     [](FieldReader& i) {
         QuerySettings& q = ws().query;
         q.input = i.range();
         q.criterion = i.range();
         q.output = i.range();
         q.last_query = i.u8();
         return kGoOn;
     }},
    {wks::kPrintRange, 8, [](FieldWriter& o) { o.range(ws().print.range); },
     [](FieldReader& i) {
         ws().print.range = i.range();
         return kGoOn;
     }},
    {wks::kPrintOutputForm, 1, [](FieldWriter& o) { o.u8(ws().print.output_form); },
     [](FieldReader& i) {
         ws().print.output_form = i.u8();
         return kGoOn;
     }},
    {wks::kFillRange, 8, [](FieldWriter& o) { o.range(ws().fill_range); },
     [](FieldReader& i) {
         ws().fill_range = i.range();
         return kGoOn;
     }},
    {wks::kSortRange, 8, [](FieldWriter& o) { o.range(ws().sort_range); },
     [](FieldReader& i) {
         ws().sort_range = i.range();
         return kGoOn;
     }},
    {wks::kPrimarySortKey, 9,
     [](FieldWriter& o) {
         o.range(ws().primary_key.key);
         o.u8(ws().primary_key.order);
     },
     [](FieldReader& i) {
         ws().primary_key.key = i.range();
         ws().primary_key.order = i.u8();
         return kGoOn;
     }},
    {wks::kSecondarySortKey, 9,
     [](FieldWriter& o) {
         o.range(ws().secondary_key.key);
         o.u8(ws().secondary_key.order);
     },
     [](FieldReader& i) {
         ws().secondary_key.key = i.range();
         ws().secondary_key.order = i.u8();
         return kGoOn;
     }},
    {wks::kDistribution, 16,
     [](FieldWriter& o) {
         o.range(ws().distribution_values);
         o.range(ws().distribution_bins);
     },
     [](FieldReader& i) {
         ws().distribution_values = i.range();
         ws().distribution_bins = i.range();
         return kGoOn;
     }},
    {wks::kProtection, 1, [](FieldWriter& o) { o.u8(flag_byte(global_protection())); },
     [](FieldReader& i) {
         // Only noted here; the live protection state, which the writing side asks for, is not
         // touched by reading the record.
         g_protection_in_file = i.u8() != 0;
         return kGoOn;
     }},
    {wks::kPrintFooter, kHeadingFieldBytes, [](FieldWriter& o) { o.text(ws().print.footer); },
     [](FieldReader& i) {
         i.text(ws().print.footer);
         return kGoOn;
     }},
    {wks::kPrintHeader, kHeadingFieldBytes, [](FieldWriter& o) { o.text(ws().print.header); },
     [](FieldReader& i) {
         i.text(ws().print.header);
         return kGoOn;
     }},
    {wks::kPrintSetup, kSetupFieldBytes, [](FieldWriter& o) { o.text(ws().print.setup); },
     [](FieldReader& i) {
         i.text(ws().print.setup);
         return kGoOn;
     }},
    {wks::kPrintMargins, 10,
     [](FieldWriter& o) {
         const PrintMargins& m = ws().print.margins;
         o.u16(m.left);
         o.u16(m.right);
         o.u16(m.page_length);
         o.u16(m.top);
         o.u16(m.bottom);
     },
     [](FieldReader& i) {
         // Out of bounds, the configured value: a damaged top margin of
         // 60,000 would print 120,000 empty lines on every page.
         const PrintMargins configured = configured_print_margins();
         PrintMargins& m = ws().print.margins;
         // Each margin is checked by itself, so one bad word is replaced while the other four keep
         // the file's values.
         m.left = i.u16_within(0, kMaxPageMargin, configured.left);
         m.right = i.u16_within(0, kMaxPageMargin, configured.right);
         // Page length is the only one of the five with a named minimum; the others may go down to
         // 0.
         m.page_length = i.u16_within(kMinPageLength, kMaxPageLength, configured.page_length);
         m.top = i.u16_within(0, kMaxLineMargin, configured.top);
         m.bottom = i.u16_within(0, kMaxLineMargin, configured.bottom);
         return kGoOn;
     }},
    {wks::kLabelPrefix, 1, [](FieldWriter& o) { o.u8(uint8_t(g_entry_settings.default_label_prefix)); },
     [](FieldReader& i) {
         const char c = char(i.u8());
         // A byte outside the three listed prefixes, 0 included, leaves the present default as it
         // is.
         if (c != '\0' && kGlobalLabelPrefixes.find(c) != std::string_view::npos)
             g_entry_settings.default_label_prefix = c;
         return kGoOn;
     }},
    {wks::kPrintBorders, 16,
     [](FieldWriter& o) {
         o.range(ws().print.border_rows);
         o.range(ws().print.border_columns);
     },
     [](FieldReader& i) {
         ws().print.border_rows = i.range();
         ws().print.border_columns = i.range();
         return kGoOn;
     }},
    {wks::kCurrentGraph, kGraphRecordBytes, [](FieldWriter& o) { o.bytes(ws().graph); },
     [](FieldReader& i) {
         i.bytes(ws().graph);
         // Must follow the copy, which would otherwise overwrite the endings. The file's bytes may
         // hold a text with no NUL, and code reading it would run on past the field.
         terminate_graph_texts(ws().graph);
         return kGoOn;
     }},
}};

// Puts out fifteen words, 30 bytes, then one width byte for each column, in the order take_window
// reads them. The caller decides how much of this reaches the file.
void put_window(FieldWriter& out, const DisplayWindow& w) {
    for (uint16_t word : {w.pointer_column, w.pointer_row, w.global_format, w.global_width, w.visible_columns,
                          w.visible_rows, w.left_column, w.top_row, w.title_columns, w.title_rows,
                          w.first_title_column, w.first_title_row, w.screen_column, w.screen_row, w.width})
        out.u16(word);
    out.bytes(w.column_widths);
}

DisplayWindow take_window(FieldReader& in) {
    DisplayWindow w;
    // Pointers, not values, so that each word read lands in w itself. The list must stay in step
    // with the one in put_window.
    for (uint16_t* word : {&w.pointer_column, &w.pointer_row, &w.global_format, &w.global_width, &w.visible_columns,
                           &w.visible_rows, &w.left_column, &w.top_row, &w.title_columns, &w.title_rows,
                           &w.first_title_column, &w.first_title_row, &w.screen_column, &w.screen_row, &w.width})
        *word = in.u16();
    in.bytes(w.column_widths);
    return w;
}

}  // namespace clc
