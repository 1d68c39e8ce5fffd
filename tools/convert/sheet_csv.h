// The worksheet's cells to and from CSV, a CSV record per worksheet row from
// row 1 and a field per column from A, labels in code page 437 on the sheet
// and UTF-8 in the CSV. Control bytes stay themselves, though the pictures
// a screen shows for them are read as well.
#pragma once
#include <string>
#include <string_view>

namespace clc::convert {

struct CsvOptions {
    bool displayed = false;   // numbers and values as their cells show them
    bool formulas = false;    // formulas as their text, not their values
};

// A1 to the last column and row that hold anything. Numbers are written
// with every digit needed to read back the same double, labels without their
// prefix (quoted when they would read back as numbers), ERR and NA as those
// words.
std::string worksheet_to_csv(const CsvOptions& options);

// Fills the erased worksheet: an unquoted field that is a number becomes a
// number, any other field but an empty unquoted one a label with the
// default prefix. Throws InputError (nothing may be written then) for a
// cell beyond column IV or row 2048, a label that is too long, a character
// that code page 437 cannot hold, or a full worksheet memory.
void csv_to_worksheet(std::string_view text);

}  // namespace clc::convert
