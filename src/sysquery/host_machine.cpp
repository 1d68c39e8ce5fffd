#include "sysquery/host_machine.h"

#include "sysquery/host_console.h"

#include <cstring>

namespace sysquery {
namespace {

constexpr std::uint32_t kBiosShiftStateAddress = 0x417;
constexpr std::uint32_t kAddressMask = 0xFFFFF;  // real mode wraps at 1 MB

// Country information, DOS 3 layout: date order, currency symbol, thousands,
// decimal, date and time separators (each NUL-terminated in a fixed field),
// currency form, currency digits, clock, case-map routine (none here), list
// separator; the rest reserved.
struct CountryField {
    std::size_t offset;
    const char* text;
};
constexpr CountryField kUnitedStatesText[] = {
    {2, "$"}, {7, ","}, {9, "."}, {11, "-"}, {13, ":"}, {22, ","},
};
constexpr std::size_t kCurrencyDigitsOffset = 16;
constexpr std::uint8_t kCurrencyDigits = 2;
// Date order (offset 0, month day year), currency form (15, symbol first)
// and clock (17, 12-hour) are all 0.

}  // namespace

DosVersion HostMachine::dos_version() { return kHostDosVersion; }

std::uint8_t HostMachine::current_drive() { return kHostCurrentDrive; }

std::uint16_t HostMachine::country_info(CountryInfo& buffer) {
    buffer.fill(0);
    for (const CountryField& field : kUnitedStatesText) {
        std::memcpy(&buffer[field.offset], field.text, std::strlen(field.text));
    }
    buffer[kCurrencyDigitsOffset] = kCurrencyDigits;
    return kHostCountryCode;
}

std::uint8_t HostMachine::read_key() { return read_key_without_echo(); }

void HostMachine::write_char(std::uint8_t c) {
    const char byte = static_cast<char>(c);
    write_console(std::string_view(&byte, 1));
}

void HostMachine::write_text(std::string_view text) { write_console(text); }

std::uint8_t HostMachine::peek_byte(std::uint16_t segment, std::uint16_t offset) {
    const std::uint32_t address = ((std::uint32_t{segment} << 4) + offset) & kAddressMask;
    return address == kBiosShiftStateAddress ? console_shift_state() : 0;
}

void HostMachine::call_service(ServiceRegisters&) {}

}  // namespace sysquery
