// A machine whose every answer the test chooses, and which records what the
// program asked of it.
#pragma once
#include "sysquery/machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sysquery {

// Set the answers before the run, then check keys_read, output and calls after it. These records
// build up over the object's life, so a fresh one is needed for separate counts.
struct FakeMachine final : Machine {
    DosVersion version{3, 30};
    std::uint8_t drive = 2;
    std::uint16_t country_ax = 1;
    std::map<std::uint32_t, std::uint8_t> memory;  // by linear address; others read 0
    std::string keys;                              // delivered in order
    std::function<void(ServiceRegisters&)> service = [](ServiceRegisters&) {};

    std::size_t keys_read = 0;
    std::string output;
    std::vector<ServiceRegisters> calls;  // as they went in

    void poke(std::uint32_t address, std::uint8_t byte) { memory[address] = byte; }

    DosVersion dos_version() override { return version; }
    std::uint8_t current_drive() override { return drive; }
    // Only the returned AX is under control; the CountryInfo passed in is left as it was.
    std::uint16_t country_info(CountryInfo&) override { return country_ax; }
    std::uint8_t read_key() override {
        if (keys_read == keys.size()) {
            // Running out of keys marks the test as failed but still returns a byte, so the
            // program under test can carry on to its end.
            ADD_FAILURE() << "more keys read than the test gave";
            return 0x1A;
        }
        return static_cast<std::uint8_t>(keys[keys_read++]);
    }
    void write_char(std::uint8_t c) override { output += static_cast<char>(c); }
    void write_text(std::string_view text) override { output += text; }
    std::uint8_t peek_byte(std::uint16_t segment, std::uint16_t offset) override {
        // Real-mode addressing: the segment times 16 plus the offset, so 0x0040:0x0017 finds the
        // byte poked at 0x417. Different pairs for one linear address reach the same byte.
        const auto it = memory.find((std::uint32_t{segment} << 4) + offset);
        return it == memory.end() ? 0 : it->second;
    }
    void call_service(ServiceRegisters& registers) override {
        // Saved before the service runs, because the service writes its answers into the same
        // registers.
        calls.push_back(registers);
        service(registers);
    }
};

}  // namespace sysquery
