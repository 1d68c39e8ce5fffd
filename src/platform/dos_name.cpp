/*
 * Converts between host file names and fixed 11-character directory names, and matches those names
 * against '?' patterns. dos_name_of checks and upper-cases a host name part by part into a
 * blank-filled array. host_name_for trims the blanks off again and sends its text back through
 * dos_name_of to prove that it yields the same entry.
 */
#include "platform/dos_name.h"

#include "platform/code_page_437.h"

namespace clc {
namespace {

constexpr std::string_view kSymbols = "!#$%&'()-@^_`{}~";

bool is_name_char(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return kSymbols.find(c) != std::string_view::npos;
}

// Places past the text are left as they were, so out must already be blank filled. On false, out
// may hold the first characters of the text.
bool fill_part(std::string_view text, char* out, int limit) {
    if (static_cast<int>(text.size()) > limit) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!is_name_char(text[i])) return false;
        out[i] = upper_case(text[i]);
    }
    return true;
}

std::string_view trimmed(const char* part, int length) {
    std::string_view s(part, length);
    size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

}  // namespace

DosName blank_dos_name() {
    DosName n;
    n.chars.fill(' ');
    return n;
}

std::optional<DosName> dos_name_of(std::string_view host_name) {
    // The split is at the first dot. In "A.B.C" the extension is "B.C", which fails because '.' is
    // not a name character; ".ABC" fails on its empty stem.
    size_t dot = host_name.find('.');
    std::string_view stem = host_name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? std::string_view{} : host_name.substr(dot + 1);
    if (stem.empty()) return std::nullopt;
    // "NAME." is refused although "NAME" is accepted.
    if (dot != std::string_view::npos && extension.empty()) return std::nullopt;
    DosName n = blank_dos_name();
    if (!fill_part(stem, n.chars.data(), kNameLength)) return std::nullopt;
    if (!fill_part(extension, n.chars.data() + kNameLength, kExtensionLength)) return std::nullopt;
    return n;
}

bool name_matches(const DosName& pattern, const DosName& name) {
    for (size_t i = 0; i < pattern.chars.size(); ++i)
        if (pattern.chars[i] != '?' && pattern.chars[i] != name.chars[i]) return false;
    return true;
}

bool has_wildcard(const DosName& name) {
    for (char c : name.chars)
        if (c == '?') return true;
    return false;
}

std::string host_name_for(const DosName& name) {
    std::string_view stem = trimmed(name.chars.data(), kNameLength);
    std::string_view extension = trimmed(name.chars.data() + kNameLength, kExtensionLength);
    std::string text(stem);
    if (!extension.empty()) text += '.' + std::string(extension);
    // The round trip rejects blanks inside a part and characters a host
    // listing would not show again.
    std::optional<DosName> back = dos_name_of(text);
    return back && *back == name ? text : std::string{};
}

}  // namespace clc
