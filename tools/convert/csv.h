// CSV as RFC 4180 has it: records end in CRLF (a lone LF is taken too),
// fields are separated by commas, and a field that holds a comma, a quote
// or a line break is quoted, its quotes doubled.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace clc::convert {

// Where a fault lies in the input: line and column count from 1, columns
// in characters.
struct InputError {
    int line = 0;
    int column = 0;
    std::string message;
};

struct CsvField {
    std::string text;   // UTF-8, quotes undone
    bool quoted = false;
    int line = 0;       // where the field starts
    int column = 0;
};

// Each field of the text in order, with its record's index and its own
// in the record, both from 0; nothing more of the text is kept, so a huge
// text costs no more than its fields. A byte order mark at the start is
// skipped, the last line break is optional, and an empty text has no
// records. Throws InputError for a quote inside an unquoted field, text
// after a closing quote, an unclosed quote or bytes that are not UTF-8;
// what `each` throws ends the reading too.
using CsvFieldSink = std::function<void(const CsvField& field, size_t record, size_t index)>;
void parse_csv(std::string_view text, const CsvFieldSink& each);

// The field as written: quoted when it holds a comma, a quote, a line
// break, leading or trailing blanks, or when `always_quote` is set.
std::string csv_field(std::string_view text, bool always_quote = false);

}  // namespace clc::convert
