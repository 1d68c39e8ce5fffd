// The machine as this host answers it. There is no BIOS and no resident
// service here, so most answers are fixed; the keyboard shift state comes
// from the Linux console when the program runs on one.
#pragma once
#include "sysquery/machine.h"

namespace sysquery {

// DOS 3.30: every service the program uses exists.
inline constexpr DosVersion kHostDosVersion{3, 30};
// C:, the drive that is current when a program starts on this host.
inline constexpr std::uint8_t kHostCurrentDrive = 2;
// United States, whose conventions the spreadsheet uses throughout.
inline constexpr std::uint16_t kHostCountryCode = 1;

class HostMachine final : public Machine {
public:
    DosVersion dos_version() override;
    std::uint8_t current_drive() override;
    std::uint16_t country_info(CountryInfo& buffer) override;
    std::uint8_t read_key() override;
    void write_char(std::uint8_t c) override;
    void write_text(std::string_view text) override;
    // The BIOS data area holds only the shift state; every other byte is 0.
    std::uint8_t peek_byte(std::uint16_t segment, std::uint16_t offset) override;
    // No service is resident: the registers come back as they went in, as
    // from an interrupt vector that returns at once.
    void call_service(ServiceRegisters& registers) override;
};

}  // namespace sysquery
