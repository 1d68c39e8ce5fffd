// A fresh worksheet on a scratch drive C:, cells built directly in the cell
// store, worksheet files saved, retrieved, combined and taken apart into
// their records.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/names.h"
#include "file_test_support.h"
#include "files/configuration.h"
#include "files/worksheet_reader.h"
#include "number/cell_number.h"
#include "sheet/worksheet_settings.h"
#include "files/worksheet_writer.h"
#include "sheet/opcodes.h"
#include "formula/recalculation.h"
#include "sheet/reference_words.h"
#include "number/number_stack.h"
#include "sheet/cell_dump.h"
#include "sheet/cell_store.h"
#include "sheet/formula_list.h"
#include "sheet/formula_record.h"
#include "support/fresh_worksheet.h"
#include "support/harness_session.h"
#include "ui/cell_entry.h"
#include "ui/display_window.h"

namespace clc::testing {

// Little-endian pieces of record data.
inline std::string u8s(uint8_t v) { return std::string(1, char(v)); }
// Low byte first: 300, which is 0x012C, gives 2C 01.
inline std::string u16s(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
inline std::string u64s(uint64_t v) {
    std::string s;
    for (int i = 0; i < 8; ++i, v >>= 8) s += char(v & 0xFF);
    return s;
}
// Eight bytes, the column before the row in both corners.
inline std::string range_s(uint16_t c1, uint16_t r1, uint16_t c2, uint16_t r2) {
    return u16s(c1) + u16s(r1) + u16s(c2) + u16s(r2);
}
// The length counts the data without the four bytes of type and length. It has 16 bits, so the
// data must stay below 65536 bytes.
inline std::string record(uint16_t type, const std::string& data) {
    return u16s(type) + u16s(uint16_t(data.size())) + data;
}
inline std::string cell_prefix(uint8_t format, uint16_t col, uint16_t row) { return u8s(format) + u16s(col) + u16s(row); }
// Comes to the bytes 00 00 02 00 04 04.
inline const std::string kHeader = record(0, u16s(1028));
// An end record has no data, just 01 00 00 00; records_of stops at its type.
inline const std::string kEnd = record(1, "");

struct FileRecord {
    uint16_t type;
    std::string data;
};

// The records of a file up to and including its end record; what follows
// it is returned in `tail`.
inline std::vector<FileRecord> records_of(const std::string& file, std::string* tail = nullptr) {
    std::vector<FileRecord> out;
    size_t pos = 0;
    // A type and a length need four bytes; a shorter remainder ends the walk even without an end
    // record.
    while (pos + 4 <= file.size()) {
        // The casts to uint8_t keep a byte of 0x80 or more from being sign-extended where char is
        // signed, which would spoil the high half of the word.
        const uint16_t type = uint8_t(file[pos]) | uint8_t(file[pos + 1]) << 8;
        const uint16_t length = uint8_t(file[pos + 2]) | uint8_t(file[pos + 3]) << 8;
        // substr cuts the data short when the length reaches past the end of the file, so a
        // truncated record shows as data smaller than its length claims.
        out.push_back({type, file.substr(pos + 4, length)});
        pos += 4 + length;
        if (type == 1) break;
    }
    // After a truncated record pos lies beyond the end, where substr would throw; the minimum
    // makes the tail empty instead.
    if (tail) *tail = file.substr(std::min(pos, file.size()));
    return out;
}

// Formula code pieces.
inline std::vector<uint8_t> cellref_code(uint16_t col_word, uint16_t row_word) {
    // Six bytes, both words low byte first: words 0x8001 and 0x0002 become 01 80 02 00 between the
    // opcode and END.
    return {uint8_t(Op::CELLREF), uint8_t(col_word), uint8_t(col_word >> 8), uint8_t(row_word), uint8_t(row_word >> 8),
            uint8_t(Op::END)};
}

// Cells built directly in the store.
inline void put_integer(CellRef at, int16_t v, uint8_t format = kDefaultFormat) {
    // store_number is given just the address and takes the value from the number stack, so the
    // push must come first. The format is set last, once the cell exists.
    push_int(v);
    store_number(at);
    set_cell_format(at, format);
}
inline void put_number(CellRef at, double v, uint8_t format = kDefaultFormat) {
    push_double(v);
    store_number(at);
    set_cell_format(at, format);
}
inline void put_label(CellRef at, const std::string& text, uint8_t format = kDefaultFormat) {
    store_label(at, text);
    set_cell_format(at, format);
}
// The code must carry its own END, as cellref_code's does. Nothing is recalculated here, so the
// result the cell shows is the value passed in, 0 by default.
inline void put_formula(CellRef at, const std::vector<uint8_t>& code, double value = 0) {
    Location record = store_formula(at, code.data(), uint16_t(code.size()));
    set_formula_value(record, value);
}

class WorksheetFileTest : public FileLayerTest {
protected:
    // The display is bound before the worksheet is reset, because the reset draws on it; TearDown
    // releases it before the base class cleans up.
    void SetUp() override {
        FileLayerTest::SetUp();
        kScreen.bind_display();
        fresh_worksheet();
    }
    void TearDown() override {
        kScreen.end();
        FileLayerTest::TearDown();
    }

    // The worksheet settings start from the configuration's defaults.
    static void fresh_worksheet() {
        // The defaults are reset first so that the new worksheet starts from them. The qualified
        // name below reaches the shared helper; without it the function would call itself.
        reset_default_settings();
        test::fresh_worksheet();
    }

    static std::string dump() {
        std::ostringstream out;
        write_cell_dump(out);
        return out.str();
    }

    // Errors are not caught here, unlike in retrieve and combine; a test that expects a save to
    // fail has to wrap the call itself.
    void save(const CellRange& range, SaveMode mode = SaveMode::Formulas, const char* name = "TEST") {
        create_output(FileKind::Worksheet, name);
        write_worksheet(range, mode);
        finish_output();
    }
    void save_all(const char* name = "TEST") { save(whole_worksheet(), SaveMode::Formulas, name); }

    // The extension is added here because the bytes are read from the host directory; the file
    // layer is given the bare name.
    std::string file(const char* name = "TEST") { return dir.read(std::string(name) + ".WKS"); }
    void put_file(const std::string& bytes, const char* name = "TEST") { dir.write(std::string(name) + ".WKS", bytes); }

    // Retrieve as the command does: erase, then read.
    Outcome retrieve(const char* name = "TEST") {
        // Stays outside outcome_of, so the outcome speaks for opening, reading and closing alone.
        fresh_worksheet();
        return outcome_of([&] {
            open_input(FileKind::Worksheet, name);
            read_worksheet_retrieve();
            close_input();
        });
    }

    // Does not start a fresh worksheet, since combining works on the cells already there.
    Outcome combine(CellRef target, const std::string& range_name, CombineOperation op, const char* name = "TEST") {
        return outcome_of([&] {
            open_input(FileKind::Worksheet, name);
            read_worksheet_combine(target, range_name, op);
            close_input();
        });
    }

    // The reset clears the worksheet area; nothing else is drawn.
    static constexpr test::HarnessSession kScreen{80, 25};
};

}  // namespace clc::testing
