/*
 * Reads CSV in one forward pass and writes single fields. parse_csv drives a Cursor over the text;
 * read_field consumes one field and stops at a comma, a line end or the end of the text, and the
 * caller then consumes that separator. The Cursor's line and column give each fault its place.
 */
#include "convert/csv.h"

#include "platform/code_page_437.h"

namespace clc::convert {
namespace {

// Walks the text a character at a time, keeping the line and column.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool at_end() const { return at_ >= text_.size(); }
    // Must not be called at the end of the text; callers test at_end() first.
    char peek() const { return text_[at_]; }
    int line() const { return line_; }
    int column() const { return column_; }

    // The next character as UTF-8 bytes.
    std::string_view take() {
        const size_t start = at_;
        if (!next_utf8(text_, at_)) throw InputError{line_, column_, "not UTF-8 text"};
        if (text_[start] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        return text_.substr(start, at_ - start);
    }
    // A record ends in CRLF or LF; a CR alone is text.
    bool at_line_end() const {
        return !at_end() && (peek() == '\n' || (peek() == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n'));
    }
    bool take_line_end() {
        if (!at_line_end()) return false;
        // The CR is stepped over directly; take() then consumes the LF, which starts the next line
        // at column 1.
        if (peek() == '\r') ++at_;
        take();
        return true;
    }
    bool at_field_end() const { return at_end() || peek() == ',' || at_line_end(); }

private:
    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

CsvField read_field(Cursor& in) {
    CsvField field{{}, false, in.line(), in.column()};
    if (in.at_end() || in.peek() != '"') {
        while (!in.at_field_end()) {
            if (in.peek() == '"') throw InputError{in.line(), in.column(), "a quote inside a field that does not start with one"};
            field.text += in.take();
        }
        return field;
    }
    field.quoted = true;
    in.take();
    for (;;) {
        // Reported at the field's start, since the end of the text says nothing about which quote
        // was left open.
        if (in.at_end()) throw InputError{field.line, field.column, "a quoted field that is never closed"};
        if (in.peek() == '"') {
            in.take();
            // After one quote, a second one means a literal quote and is appended below; anything
            // else closes the field. Thus "a""b" gives a"b.
            if (in.at_end() || in.peek() != '"') break;
        }
        field.text += in.take();
    }
    if (!in.at_field_end())
        throw InputError{in.line(), in.column(), "text after the closing quote of a field"};
    return field;
}

}  // namespace

void parse_csv(std::string_view text, const CsvFieldSink& each) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Cursor in(text);
    for (size_t record = 0; !in.at_end(); ++record) {
        for (size_t index = 0;; ++index) {
            each(read_field(in), record, index);
            // A final line break starts no further record, but a comma at the end of a line does
            // yield one more, empty field: "a," has two.
            if (in.at_end() || in.take_line_end()) break;
            in.take();   // the comma
        }
    }
}

std::string csv_field(std::string_view text, bool always_quote) {
    const bool quote = always_quote || text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // say "hi" comes out as "say ""hi""".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace clc::convert
