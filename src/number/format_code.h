// The format byte, one per cell slot and one global format per window:
//
//   bit  7     protection (1 = protected); the display ignores it
//   bits 6-4   format type
//   bits 3-0   decimal places 0 .. 15 (types 0 .. 4), or the variant (type 7)
//
// Codes 0x50 .. 0x6F and 0x76 .. 0x7E are never produced by a command and
// display as General.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace clc {

enum class FormatType : uint8_t { Fixed = 0, Scientific = 1, Currency = 2, Percent = 3, Comma = 4, Special = 7 };

inline constexpr uint8_t kFormatCodeMask = 0x7F;
inline constexpr int kMaxDecimals = 15;

inline constexpr uint8_t kFormatBar = 0x70;
inline constexpr uint8_t kFormatGeneral = 0x71;
inline constexpr uint8_t kFormatDate1 = 0x72;   // DD-MMM-YY
inline constexpr uint8_t kFormatDate2 = 0x73;   // DD-MMM
inline constexpr uint8_t kFormatDate3 = 0x74;   // MMM-YY
inline constexpr uint8_t kFormatText = 0x75;
inline constexpr uint8_t kFormatDefault = 0x7F;  // use the window's global format
inline constexpr uint8_t kNoSlotFormat = 0xFF;   // what a missing cell slot reads as

constexpr uint8_t format_code(uint8_t format_byte) { return format_byte & kFormatCodeMask; }
constexpr FormatType format_type(uint8_t format_byte) { return FormatType((format_byte >> 4) & 7); }
constexpr int format_decimals(uint8_t format_byte) { return format_byte & 0x0F; }
constexpr uint8_t make_format(FormatType type, int decimals) {
    return uint8_t(uint8_t(type) << 4 | (decimals & 0x0F));
}

// The control-panel text of a format, such as "(F2) " or "(D1) "; empty for
// the default format.
struct FormatIndicator {
    std::array<char, 8> chars{};
    uint8_t length = 0;
    std::string_view text() const { return {chars.data(), length}; }
};
FormatIndicator format_indicator(uint8_t format_byte);

}  // namespace clc
