// The machine that sysquery asks: the few DOS services, BIOS data bytes and
// the resident service that the query letters read. The program only ever
// talks to a Machine, so every answer can be chosen in tests.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sysquery {

struct DosVersion {
    std::uint8_t major;  // 0 under DOS 1, which has no version call
    std::uint8_t minor;
};

// The register block passed to the service behind interrupt 0xEC and read
// back from it after the call.
struct ServiceRegisters {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    std::uint16_t si = 0;
    std::uint16_t di = 0;
    bool carry = false;
};

inline constexpr std::size_t kCountryInfoSize = 34;
using CountryInfo = std::array<std::uint8_t, kCountryInfoSize>;

class Machine {
public:
    virtual ~Machine() = default;

    virtual DosVersion dos_version() = 0;
    // Current drive, 0 = A:.
    virtual std::uint8_t current_drive() = 0;
    // Fills the buffer with the current country's information; returns AX.
    virtual std::uint16_t country_info(CountryInfo& buffer) = 0;
    // One key from standard input, not echoed.
    virtual std::uint8_t read_key() = 0;
    // One byte to standard output.
    virtual void write_char(std::uint8_t c) = 0;
    // A message to standard output.
    virtual void write_text(std::string_view text) = 0;
    // One byte of real-mode memory at segment:offset.
    virtual std::uint8_t peek_byte(std::uint16_t segment, std::uint16_t offset) = 0;
    // Software interrupt 0xEC with the given registers, answered in place.
    virtual void call_service(ServiceRegisters& registers) = 0;
};

}  // namespace sysquery
