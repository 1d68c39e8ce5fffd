// Directory-entry names in the 8.3 form: 8 name and 3 extension characters,
// upper case, blank padded. In a pattern '?' matches any character,
// the padding included.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace clc {

inline constexpr int kNameLength = 8;
inline constexpr int kExtensionLength = 3;

struct DosName {
    std::array<char, kNameLength + kExtensionLength> chars{};   // name, then extension
    friend auto operator<=>(const DosName&, const DosName&) = default;
};

// A name of all blanks.
DosName blank_dos_name();

// The 8.3 form of a host file name, or nothing when the host name is not a
// valid 8.3 name (such entries are invisible to the program).
std::optional<DosName> dos_name_of(std::string_view host_name);

bool name_matches(const DosName& pattern, const DosName& name);

bool has_wildcard(const DosName& name);

// "NAME.EXT" (or "NAME" without an extension), the name under which a new
// host file is created; empty when the name cannot be a host file's.
std::string host_name_for(const DosName& name);

}  // namespace clc
