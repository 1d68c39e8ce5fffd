#include "sysquery/query.h"

#include <cstdint>

namespace sysquery {
namespace {

// BIOS data area bytes, segment 0.
constexpr std::uint16_t kBiosByte401 = 0x401;
constexpr std::uint16_t kBiosByte416 = 0x416;
constexpr std::uint16_t kBiosShiftState = 0x417;

constexpr std::uint8_t kFirstVersionWithReturnCodes = 2;

// Service call fields.
constexpr std::uint16_t kServiceQueryAx = 0x00FF;
constexpr std::uint8_t kServiceFirstKind = 0x00;
constexpr std::uint8_t kServiceSecondKind = 0x80;
constexpr std::uint16_t kServiceStatusRequest = 1;
constexpr std::uint16_t kServiceStatusReadyBit = 0x40;
constexpr std::uint16_t kRecordByteOffset = 3;
constexpr int kRecordByteLimit = 1;

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;

struct Scan {
    std::uint8_t unit = 0;
};

// A signed BIOS byte widened to 16 bits, as the exit value is built from it.
int signed_byte(std::uint8_t byte) {
    return static_cast<std::int8_t>(byte);
}

int bios_byte(Machine& machine, std::uint16_t offset) {
    return signed_byte(machine.peek_byte(0, offset));
}

// The letters name only some registers; the rest go in as 0.
ServiceRegisters ask_service(Machine& machine, std::uint16_t ax, std::uint8_t ch,
                             std::uint8_t cl, std::uint16_t dx) {
    ServiceRegisters registers;
    registers.ax = ax;
    registers.cx = static_cast<std::uint16_t>(ch << 8 | cl);
    registers.dx = dx;
    machine.call_service(registers);
    return registers;
}

bool unit_ready(Machine& machine, std::uint8_t unit) {
    const ServiceRegisters answer =
        ask_service(machine, 0, unit, kServiceFirstKind, kServiceStatusRequest);
    return (answer.dx & kServiceStatusReadyBit) != 0;
}

// Handlers. A setting changes the scan; a value is the exit value; a test
// answers nonzero when it passes.
int set_unit_0(Machine&, Scan& scan) { scan.unit = 0; return 0; }
int set_unit_1(Machine&, Scan& scan) { scan.unit = 1; return 0; }

int answer_drive(Machine& machine, Scan&) { return machine.current_drive(); }

int answer_bytes_sum(Machine& machine, Scan&) {
    return static_cast<std::int16_t>(bios_byte(machine, kBiosShiftState) +
                                     bios_byte(machine, kBiosByte416));
}

int answer_byte_416(Machine& machine, Scan&) { return bios_byte(machine, kBiosByte416); }
int answer_shift_state(Machine& machine, Scan&) { return bios_byte(machine, kBiosShiftState); }
int answer_byte_401(Machine& machine, Scan&) { return bios_byte(machine, kBiosByte401); }

int answer_country(Machine& machine, Scan&) {
    CountryInfo buffer{};
    return machine.country_info(buffer);
}

int test_yes(Machine& machine, Scan&) {
    const std::uint8_t key = machine.read_key();
    machine.write_char(kCarriageReturn);
    machine.write_char(kLineFeed);
    return key == 'Y' || key == 'y';
}

int test_ready(Machine& machine, Scan& scan) { return unit_ready(machine, scan.unit); }

int test_first_kind(Machine& machine, Scan& scan) {
    return ask_service(machine, kServiceQueryAx, scan.unit, kServiceFirstKind, 0).ax == 0;
}

int test_second_kind(Machine& machine, Scan& scan) {
    return ask_service(machine, kServiceQueryAx, scan.unit, kServiceSecondKind, 0).ax == 0;
}

// Always asks about unit 0, whatever unit the scan has selected; a unit that
// is not ready has no record to object to.
int test_record(Machine& machine, Scan&) {
    if (!unit_ready(machine, 0)) return 1;
    const ServiceRegisters answer = ask_service(machine, 0, 0, kServiceSecondKind, 0);
    const std::uint16_t offset = static_cast<std::uint16_t>(answer.si + kRecordByteOffset);
    return signed_byte(machine.peek_byte(answer.dx, offset)) <= kRecordByteLimit;
}

enum class Kind { Setting, Value, Test };

struct QueryLetter {
    char letter;  // upper case; matching ignores case
    Kind kind;
    int (*answer)(Machine&, Scan&);
};

constexpr QueryLetter kQueryLetters[] = {
    {'1', Kind::Setting, set_unit_0},
    {'2', Kind::Setting, set_unit_1},
    {'A', Kind::Value, answer_drive},
    {'D', Kind::Value, answer_bytes_sum},
    {'F', Kind::Value, answer_byte_416},
    {'W', Kind::Value, answer_shift_state},
    {'M', Kind::Value, answer_byte_401},
    {'L', Kind::Value, answer_country},
    {'Y', Kind::Test, test_yes},
    {'C', Kind::Test, test_ready},
    {'T', Kind::Test, test_first_kind},
    {'G', Kind::Test, test_second_kind},
    {'S', Kind::Test, test_record},
};

// Only ASCII letters have a case here; other bytes stay as they are.
char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const QueryLetter* find_letter(char c) {
    const char wanted = upper_case(c);
    for (const QueryLetter& entry : kQueryLetters) {
        if (entry.letter == wanted) return &entry;
    }
    return nullptr;
}

// DOS keeps only AL of the return code.
int exit_code(int value) {
    return value & 0xFF;
}

}  // namespace

int run_sysquery(Machine& machine, const char* argument) {
    if (machine.dos_version().major < kFirstVersionWithReturnCodes) {
        machine.write_text(kOldDosMessage);
        machine.write_text("\r\n");
        return kTestFailed;
    }
    if (argument == nullptr) return kAllTestsPassed;

    Scan scan;
    for (const char* p = argument; *p != '\0'; ++p) {
        const QueryLetter* entry = find_letter(*p);
        if (entry == nullptr) continue;
        const int answer = entry->answer(machine, scan);
        if (entry->kind == Kind::Value) return exit_code(answer);
        if (entry->kind == Kind::Test && answer == 0) return kTestFailed;
    }
    return kAllTestsPassed;
}

}  // namespace sysquery
