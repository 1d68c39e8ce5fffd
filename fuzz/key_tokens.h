// The keys of key_session_fuzz: one input byte picks one token. Most are
// single keys; the longer ones (whole commands, widths, far GOTOs, ranges at
// the sheet's edges, macro texts) let short inputs reach the window, title and
// width settings, the block and data commands, names, printing and macros.
// Macro texts leave out /XG: a macro that jumps to itself runs until Break,
// and a key typed ahead of the Break would keep the run from ever ending.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace clc::fuzzing {

// A label one character short of the longest: justified in a small range,
// what is left over no longer fits a label.
inline constexpr std::string_view kLongLabel =
    "'abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh "
    "abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh "
    "abcdefgh abcdefgh abcdefgh abcdefgh abcd";

inline constexpr auto kKeyTokens = std::to_array<std::string_view>({
    "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{PGUP}", "{PGDN}", "{HOME}", "{END}", "{TAB}", "{BACKTAB}",
    "{ESC}", "~", "~", "~", "{EDIT}", "{CALC}", "{ABS}", "{GOTO}", "{NAME}", "{WINDOW}",
    "{QUERY}", "{TABLE}", "{GRAPH}", "{BS}", "{DEL}", "{HELP}", "{BREAK}", "{STEP}", "{ALT-A}", "{SCROLLLOCK}",
    "{CAPSLOCK}", "/", "/", "/", "w", "r", "c", "m", "f", "p",
    "g", "d", "y", "n", "s", "x", "e", "t", "i", "a",
    "b", "1", "2", "0", "9", ".", "+", "-", "*", "^",
    "(", ")", "@", "SUM(", "A1..B3", ",", "\"", "'", "\\", "@IF(",
    "1/0", "$", "%", "=", "<", ">", "#AND#", "z", "k", " ",
    "5", "E", "iv2048", "A", "B", "C", "3", "+A1", "@NA", "@ERR",
    "{RIGHT 5}", "{DOWN 30}", "IV", "2048", "u", "v",
    "/WTV", "/WTH", "/WTB", "/WTC", "/WWH", "/WWV", "/WWC", "/WGC", "/WCS", "51~",
    "72~", "{GOTO}B2~", "{GOTO}IV1~", "{GOTO}IV8~", "{GOTO}IV2048~", "{RIGHT 3}", "{PGDN 40}", "/RI",
    "/C", "/M", "/RE", "/WIC", "/WIR", "/WDC", "/WDR", "/WGPE", "/WGPD", "/RP",
    "/RU", "/RNC", "/RND", "/RNLR", "/RNLD", "/RNR", "/RJ", "/DF", "/DT1", "/DT2",
    "/DSD", "/DQI", "/DD", "/PF", "/PP", "OUT~", "\\A", "\\B", "{ALT-B}", "A1",
    "B2", "A1..IV2048", "A1..A2048", "IV1..IV2048", "A2048", "{GOTO}A2048~", "o", "q", "l", "h",
    "{TILDE}", "{LBRACE}", "'/XC", "'/XR", "'/XQ", "'/XI", "'/XM", "'/XL", "'/XN", "'{LBRACE}GOTO}Z1{TILDE}",
    "'{LBRACE}?}", "'/RE{TILDE}", "'/WIR{TILDE}", "'/C{TILDE}{TILDE}", "'aaaa bbbb cccc dddd eeee ffff",
    kLongLabel,
});
static_assert(kKeyTokens.size() <= 256);

// The input bytes that type these tokens in order; none if one is not a token.
inline std::optional<std::string> key_session_input(std::initializer_list<std::string_view> tokens) {
    std::string bytes;
    for (std::string_view token : tokens) {
        size_t i = 0;
        while (i < kKeyTokens.size() && kKeyTokens[i] != token) ++i;
        if (i == kKeyTokens.size()) return std::nullopt;
        bytes += static_cast<char>(static_cast<uint8_t>(i));
    }
    return bytes;
}

}  // namespace clc::fuzzing
