/*
 * Runs the query program on a fake machine and checks its exit code, its output and the service
 * calls it makes. An argument is read from left to right: digits pick a unit, some letters are
 * tests that let reading go on when they pass and end with 0 when they fail, and others end the
 * run with a value. An argument used up without a value gives 1. The helpers build services that
 * answer by unit and kind of call, and they must be installed on the machine before the run.
 */
#include "sysquery/query.h"

#include "sysquery/fake_machine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace sysquery {
namespace {

constexpr std::uint16_t kQueryAx = 0x00FF;
constexpr std::uint16_t kStatusRequest = 1;
// Answers that differ from a pass only outside the bit or byte that counts.
constexpr std::uint16_t kNotReadyDx = 0xFFBF;
// The exact complement of 0xFFBF: ready has bit 0x40 alone, not ready has every other bit. Code
// that merely tested DX for non-zero would take both for ready.
constexpr std::uint16_t kReadyDx = 0x0040;
// The low byte is zero, so a check of AL alone would wrongly see a pass.
constexpr std::uint16_t kFailingAx = 0x0100;

// The unit number is in the high byte of CX: 0x0180 is unit 1 and gives the mask 2.
unsigned unit_bit(const ServiceRegisters& r) { return 1u << (r.cx >> 8); }
// The low byte of CX tells the two queries apart: 0x80 is G, as in 0x0180, and 0 is T, as in
// 0x0100.
bool second_kind(const ServiceRegisters& r) { return (r.cx & 0xFF) == 0x80; }

// The masks default to 0, so a unit that is not named fails. {.t_pass = 2} passes T for unit 1 and
// nothing else.
struct Units {
    unsigned ready = 0;   // C passes
    unsigned t_pass = 0;  // T passes
    unsigned g_pass = 0;  // G passes
};

// A service for C, T and G; units are given as bit masks (bit 0 = unit 0).
std::function<void(ServiceRegisters&)> service_for(Units units) {
    // Captures the masks by value, since the returned function outlives the parameter. DX is
    // looked at first, to pick out C; a call that is neither C nor a query leaves the registers
    // unchanged.
    return [units](ServiceRegisters& r) {
        if (r.dx == kStatusRequest) {
            r.dx = (units.ready & unit_bit(r)) ? kReadyDx : kNotReadyDx;
        } else if (r.ax == kQueryAx) {
            const unsigned pass = second_kind(r) ? units.g_pass : units.t_pass;
            r.ax = (pass & unit_bit(r)) ? 0 : kFailingAx;
        }
    };
}

// Unit 0 is ready and its record, reached through DX:SI, has `byte` at
// offset 3.
void record_byte_is(FakeMachine& m, std::uint8_t byte) {
    constexpr std::uint16_t kSegment = 0x2345;
    constexpr std::uint16_t kOffset = 0x0010;
    // 0x2345 shifted left by 4 is 0x23450; adding 0x10 and 3 puts the byte at 0x23463, where
    // peek_byte looks for 0x2345:0x0013.
    m.poke((kSegment << 4) + kOffset + 3, byte);
    m.service = [](ServiceRegisters& r) {
        if (r.dx == kStatusRequest) {
            r.dx = kReadyDx;
        } else {
            // The second call that S makes gets the record's address, segment in DX and offset in
            // SI.
            r.dx = kSegment;
            r.si = kOffset;
        }
    };
}

// setup adjusts a new FakeMachine before the run; what it leaves alone keeps its default, such as
// drive 2.
struct Case {
    const char* name;
    const char* argument;
    std::function<void(FakeMachine&)> setup;
    int expected;
};

void nothing(FakeMachine&) {}

TEST(Sysquery, ExitCodes) {
    // With the default drive, "TA" gives 2 when T passes and 0 when it fails. In "2TG" the 2
    // selects unit 1, whose mask bit is 2, so t_pass = 1 makes T fail. D adds two signed bytes and
    // the exit code keeps the low eight bits: 0x80 twice is -128 - 128 = -256, which gives 0,
    // while 0x7F twice gives 254.
    const Case cases[] = {
        {"no argument", nullptr, nothing, 1},
        {"empty argument", "", nothing, 1},
        {"unit 0 alone", "1", nothing, 1},
        {"unit 1 alone", "2", nothing, 1},
        {"other characters ignored", "-+9 .\xE9", nothing, 1},
        {"drive", "A", [](FakeMachine& m) { m.drive = 5; }, 5},
        {"letters after a value unread", "AT", nothing, 2},
        {"shift state", "W", [](FakeMachine& m) { m.poke(0x417, 0x45); }, 0x45},
        {"lower case w", "w", [](FakeMachine& m) { m.poke(0x417, 0x45); }, 0x45},
        {"byte 416", "F", [](FakeMachine& m) { m.poke(0x416, 0x90); }, 0x90},
        {"byte 401", "M", [](FakeMachine& m) { m.poke(0x401, 0x03); }, 0x03},
        {"country AX, low byte", "L", [](FakeMachine& m) { m.country_ax = 0x0131; }, 0x31},
        {"sum of signed bytes", "D",
         [](FakeMachine& m) { m.poke(0x417, 0x40); m.poke(0x416, 0x05); }, 0x45},
        {"sum -256 gives 0", "D",
         [](FakeMachine& m) { m.poke(0x417, 0x80); m.poke(0x416, 0x80); }, 0},
        {"sum -1 + 1", "D",
         [](FakeMachine& m) { m.poke(0x417, 0xFF); m.poke(0x416, 0x01); }, 0},
        {"sum 127 + 127", "D",
         [](FakeMachine& m) { m.poke(0x417, 0x7F); m.poke(0x416, 0x7F); }, 254},
        {"TA with failing T", "TA", [](FakeMachine& m) { m.service = service_for({}); }, 0},
        {"TA with passing T", "TA",
         [](FakeMachine& m) { m.service = service_for({.t_pass = 1}); }, 2},
        {"2TG, both pass for unit 1", "2TG",
         [](FakeMachine& m) { m.service = service_for({.t_pass = 2, .g_pass = 2}); }, 1},
        {"2TG, T fails for unit 1", "2TG",
         [](FakeMachine& m) { m.service = service_for({.t_pass = 1, .g_pass = 3}); }, 0},
        {"2TG, G fails for unit 1", "2TG",
         [](FakeMachine& m) { m.service = service_for({.t_pass = 3, .g_pass = 1}); }, 0},
        {"C for unit 0", "C", [](FakeMachine& m) { m.service = service_for({.ready = 1}); }, 1},
        {"C for unit 1", "2C", [](FakeMachine& m) { m.service = service_for({.ready = 1}); }, 0},
        {"S with C failing for unit 0", "S",
         [](FakeMachine& m) { m.service = service_for({.ready = 2}); }, 1},
        {"S asks unit 0 whatever the unit", "2SA",
         [](FakeMachine& m) { m.service = service_for({.ready = 2}); }, 2},
        {"YA answered y", "YA", [](FakeMachine& m) { m.keys = "y"; }, 2},
        {"YA answered Y", "YA", [](FakeMachine& m) { m.keys = "Y"; }, 2},
        {"YA answered n", "YA", [](FakeMachine& m) { m.keys = "n"; }, 0},
    };
    for (const Case& c : cases) {
        FakeMachine m;
        c.setup(m);
        EXPECT_EQ(run_sysquery(m, c.argument), c.expected) << c.name;
    }
}

// The bytes that pass are those below 2 when read as signed: 0x80 is -128 and 0xFF is -1, so both
// pass, while 0x02 and 0x7F fail. An unsigned comparison would get the last two cases wrong.
TEST(Sysquery, RecordByteThroughFarPointer) {
    struct RecordCase { std::uint8_t byte; int expected; };
    const RecordCase cases[] = {
        {0x00, 1}, {0x01, 1}, {0x02, 0}, {0x7F, 0}, {0x80, 1}, {0xFF, 1},
    };
    for (const RecordCase& c : cases) {
        FakeMachine m;
        record_byte_is(m, c.byte);
        EXPECT_EQ(run_sysquery(m, "S"), c.expected) << "record byte " << int{c.byte};
        // The ASSERT leaves the test here if a call is missing, before calls[1] is indexed. The
        // first call is the ready check, the second fetches the record.
        ASSERT_EQ(m.calls.size(), 2u);
        EXPECT_EQ(m.calls[1].cx, 0x0080);
        EXPECT_EQ(m.calls[1].dx, 0);
    }
}

TEST(Sysquery, ServiceRegistersNamedByEachLetter) {
    FakeMachine m;
    // Both units pass everything, so no failure cuts the argument short. No memory is poked, so
    // the record byte reads 0 and S passes too.
    m.service = service_for({.ready = 3, .t_pass = 3, .g_pass = 3});
    EXPECT_EQ(run_sysquery(m, "2TGS1C"), 1);
    // One call each for T, G and C, and two for S.
    ASSERT_EQ(m.calls.size(), 5u);
    // T and G for unit 1.
    EXPECT_EQ(m.calls[0].ax, kQueryAx);
    EXPECT_EQ(m.calls[0].cx, 0x0100);
    EXPECT_EQ(m.calls[0].dx, 0);
    EXPECT_EQ(m.calls[1].ax, kQueryAx);
    EXPECT_EQ(m.calls[1].cx, 0x0180);
    EXPECT_EQ(m.calls[1].dx, 0);
    // S asks about unit 0 although unit 1 is selected: C, then the record.
    EXPECT_EQ(m.calls[2].cx, 0x0000);
    EXPECT_EQ(m.calls[2].dx, kStatusRequest);
    EXPECT_EQ(m.calls[3].cx, 0x0080);
    EXPECT_EQ(m.calls[3].dx, 0);
    // C for unit 0.
    EXPECT_EQ(m.calls[4].cx, 0x0000);
    EXPECT_EQ(m.calls[4].dx, kStatusRequest);
}

// The first question gets y and goes on, the second gets n and ends with 0 before A is reached.
// Each answer is followed by a line end, the refusal included.
TEST(Sysquery, QuestionReadsOneKeyAndEndsTheLine) {
    FakeMachine m;
    m.keys = "yn";
    EXPECT_EQ(run_sysquery(m, "YYA"), 0);
    EXPECT_EQ(m.keys_read, 2u);
    EXPECT_EQ(m.output, "\r\n\r\n");
}

// Compares exit code, service calls and keys read, because the exit code alone could agree by
// chance: with y typed, a Y that was ignored would still end in the drive, 7, but would read no
// key.
TEST(Sysquery, LowerCaseActsAsUpperCase) {
    const std::string letters = "ADFWMLYCTGS";
    for (char upper : letters) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
        auto run = [](char letter) {
            FakeMachine m;
            // The values differ from one another, so a lower-case letter taken for another value
            // letter would show. D gives 0x33 + 0x22 = 0x55, also distinct.
            m.drive = 7;
            m.country_ax = 44;
            m.poke(0x401, 0x11);
            m.poke(0x416, 0x22);
            m.poke(0x417, 0x33);
            m.keys = "y";
            // G is left failing, so G ends with 0; were its lower case ignored, the A that follows
            // would give 7.
            m.service = service_for({.ready = 1, .t_pass = 1});
            const char argument[] = {letter, 'A', '\0'};
            const int code = run_sysquery(m, argument);
            return std::to_string(code) + " " + std::to_string(m.calls.size()) + " " +
                   std::to_string(m.keys_read);
        };
        EXPECT_EQ(run(lower), run(upper)) << upper;
    }
}

// On an old version "CA" ends with 0 although C would pass and A would give 2, and no service call
// is made. Version 2.0 itself is the lowest accepted and prints nothing.
TEST(Sysquery, RefusesDosBeforeTwo) {
    const DosVersion old_versions[] = {{0, 0}, {1, 25}};
    for (const DosVersion& v : old_versions) {
        FakeMachine m;
        m.version = v;
        m.service = service_for({.ready = 1});
        EXPECT_EQ(run_sysquery(m, "CA"), 0);
        EXPECT_EQ(m.output, "DOS 2.0 or later required\r\n");
        EXPECT_TRUE(m.calls.empty());
    }
    FakeMachine m;
    m.version = {2, 0};
    EXPECT_EQ(run_sysquery(m, "A"), 2);
    EXPECT_EQ(m.output, "");
}

}  // namespace
}  // namespace sysquery
