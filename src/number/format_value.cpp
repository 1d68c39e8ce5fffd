// The field: picks the renderer for a format code, then aligns the text in
// the width or shows asterisks where it does not fit.
#include <algorithm>
#include <cstring>

#include "number/format.h"
#include "number/format_code.h"
#include "number/number_stack.h"

namespace clc {
namespace {

// Goes by the type bits first, then by the whole code for the remaining types, so the code must
// come without its protection bit. False makes the caller show asterisks.
bool render(const ExtReal& x, uint8_t code, int width, RenderedText& text) {
    const int decimals = format_decimals(code);
    switch (format_type(code)) {
    case FormatType::Fixed: return format_fixed(x, decimals, text);
    case FormatType::Scientific: return format_scientific(x, decimals, text);
    case FormatType::Currency: return format_currency(x, decimals, text);
    case FormatType::Percent: return format_percent(x, decimals, text);
    case FormatType::Comma: return format_comma(x, decimals, text);
    default: break;
    }
    switch (code) {
    case kFormatBar: return format_bar(x, text);
    case kFormatDate1: return format_date1(x, text);
    case kFormatDate2: return format_date2(x, text);
    case kFormatDate3: return format_date3(x, text);
    // The text code, the default code and the codes no command produces also end here. General
    // chooses its form from the width, so a free field has to be given one.
    default: return format_general(x, width == 0 ? kGeneralFreeWidth : width, text);
    }
}

void put_text(std::string_view s, RenderedText& text) {
    for (char c : s) text.put(c);
}

// Writes into out without ever passing its end, NUL included.
class FieldWriter {
public:
    // The span must hold at least one character: the room for text is its size less one for the
    // NUL, and that subtraction would wrap on an empty span.
    explicit FieldWriter(std::span<char> out) : out_(out) {}
    void put(char c, int count = 1) {
        const int room = int(out_.size()) - 1 - length_;
        count = std::min(count, room);
        if (count <= 0) return;
        std::memset(out_.data() + length_, c, size_t(count));
        length_ += count;
    }
    void put(std::string_view s) {
        const size_t n = std::min(s.size(), out_.size() - 1 - size_t(length_));
        std::memcpy(out_.data() + length_, s.data(), n);
        length_ += int(n);
    }
    int finish() {
        out_[size_t(length_)] = '\0';
        return length_;
    }

private:
    std::span<char> out_;
    int length_ = 0;
};

}  // namespace

// Returns the number of characters written, not counting the NUL. An empty span gets nothing at
// all, not even the NUL.
int format_real(const ExtReal& x, uint8_t code, int width, std::span<char> out) {
    if (out.empty()) return 0;
    // With the protection bit left in, a protected bar cell would match kFormatBar neither in
    // render nor in the alignment test below.
    code = format_code(code);
    width = std::max(width, 0);
    FieldWriter field(out);

    RenderedText text;
    bool left_aligned = false;
    // NA has to be tested first, because is_special holds for it too and would show it as ERR.
    if (is_na(x)) {
        put_text("NA ", text);
    } else if (is_special(x) || is_range_item(x)) {
        put_text("ERR ", text);
    } else if (!render(x, code, width, text)) {
        field.put('*', width == 0 ? kFreeFailureWidth : width);
        return field.finish();
    } else {
        left_aligned = code == kFormatBar;
    }

    if (width == 0) {
        // No field: the text as it is, without the trailing blank.
        std::string_view s = text.text();
        if (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        field.put(s);
    } else if (text.length > width) {
        // The trailing blank counts towards the width: "12.50 " has length 6, so width 5 gives
        // five asterisks, while width 9 puts three blanks before it.
        field.put('*', width);
    } else {
        if (!left_aligned) field.put(' ', width - text.length);
        field.put(text.text());
    }
    return field.finish();
}

int format_value(uint8_t code, int width, std::span<char> out) {
    return format_real(pop_real(), code, width, out);
}

}  // namespace clc
