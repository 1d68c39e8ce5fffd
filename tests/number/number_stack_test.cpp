/*
 * Exercises the shared number stack, whose operations take operands from the top and put results
 * back there. Binary operations treat the deeper entry as the left operand. An entry may be a
 * number, an ERR or NA special, or a coded cell range, and the tests pin which operations look
 * through or past each kind. Overflow and missing operands leave the evaluation by throwing
 * ResumeMainLoop after recording an error, so each test starts by clearing both the stack and that
 * error.
 */
#include "number/number_stack.h"

#include <gtest/gtest.h>

#include <bit>

#include "frame/program_state.h"

namespace clc {
namespace {

class NumberStackTest : public testing::Test {
protected:
    void SetUp() override {
        reset_number_stack();
        // The result is dropped: the call only keeps an error recorded by an earlier test from
        // being taken for one of this test's.
        take_last_error();
    }
    // Pops as a double but returns its pattern, so stored specials can be compared exactly.
    static uint64_t pop_bits() { return std::bit_cast<uint64_t>(pop_double()); }
};

TEST_F(NumberStackTest, The62ndPushIsRefused) {
    // Pushes 0 to 60, filling all 61 entries. The top must still be 60 after the refused push,
    // which shows that nothing was overwritten.
    for (int i = 0; i < kNumberStackEntries; ++i) push_int(int16_t(i));
    EXPECT_EQ(stack_depth(), 61);
    EXPECT_THROW(push_one(), ResumeMainLoop);
    LastError e = take_last_error();
    EXPECT_TRUE(e.any);
    EXPECT_EQ(e.number, Err::NumberStackFull);
    EXPECT_EQ(stack_depth(), 61);
    EXPECT_EQ(stack_top(), from_int(60));
    reset_number_stack();
    EXPECT_EQ(stack_depth(), 0);
}

TEST_F(NumberStackTest, MissingOperandsStopTheEvaluation) {
    using Op = void (*)();
    // The element type selects the overloads without arguments; add, mul, div and others also
    // exist as functions on values.
    const Op needs_two[] = {add, sub, mul, div, swap, nip, over, max2, min2};
    for (Op op : needs_two) {
        reset_number_stack();
        push_one();
        // Set again on each pass, so finding it false afterwards shows that this operation's
        // failure cleared it.
        g_program.recalc_needed = true;
        EXPECT_THROW(op(), ResumeMainLoop);
        EXPECT_EQ(take_last_error().number, Err::ComputationError);
        EXPECT_FALSE(g_program.recalc_needed);
        // The lone operand is still there: the depth is checked before anything is popped.
        EXPECT_EQ(stack_depth(), 1);
    }
    reset_number_stack();
    EXPECT_THROW(negate(), ResumeMainLoop);
    EXPECT_THROW(pop_double(), ResumeMainLoop);
    EXPECT_THROW(drop(), ResumeMainLoop);
    EXPECT_THROW(trunc_to_int(), ResumeMainLoop);
    // Two entries are one short of what propagate3 needs, and both must survive the failure.
    push_one();
    push_one();
    EXPECT_THROW(propagate3(), ResumeMainLoop);
    EXPECT_EQ(stack_depth(), 2);
}

TEST_F(NumberStackTest, StoredBytesAreLittleEndian) {
    // The double 1.0 is 0x3FF0000000000000, so its low zero bytes come first and 0xF0, 0x3F last.
    const uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    push_stored(one);
    EXPECT_EQ(stack_top(), kOne);
    push_na();
    uint8_t out[8];
    // Entries come back in reverse order, NA first and then the 1.
    pop_stored(out);
    const uint8_t na[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0xFF};
    EXPECT_TRUE(std::equal(out, out + 8, na));
    pop_stored(out);
    EXPECT_TRUE(std::equal(out, out + 8, one));
    EXPECT_EQ(stack_depth(), 0);
}

TEST_F(NumberStackTest, BinaryOperationsTakeAThenB) {
    push_double(7);
    push_double(2);
    sub();
    EXPECT_EQ(pop_double(), 5.0);
    push_double(7);
    push_double(2);
    div();
    EXPECT_EQ(pop_double(), 3.5);
    push_double(7);
    push_double(2);
    // Gives 1 because the deeper 7 is greater than the 2 on top.
    EXPECT_EQ(compare(), 1);
    EXPECT_EQ(stack_depth(), 2);  // compare pops nothing
    max2();
    EXPECT_EQ(pop_double(), 7.0);
    EXPECT_EQ(stack_depth(), 0);
}

TEST_F(NumberStackTest, Shuffling) {
    push_int(1);
    push_int(2);
    over();  // 1 2 1
    swap();  // 1 1 2
    dup();   // 1 1 2 2
    // Removes the entry below the top and keeps the top itself.
    nip();   // 1 1 2
    EXPECT_EQ(stack_depth(), 3);
    EXPECT_EQ(pop_double(), 2.0);
    drop();
    EXPECT_EQ(pop_double(), 1.0);
}

TEST_F(NumberStackTest, Propagate2LeftSpecialWins) {
    struct Case {
        ExtReal a, b;
        bool found;
        uint64_t result;  // stored form of the single result when found
    };
    // The fourth row is an NA whose mantissa is not zero. The result must have a zero mantissa, so
    // the special is rebuilt and not just left in place.
    const Case cases[] = {
        {kErr, kNa, true, kStoredErr},
        {kNa, kErr, true, kStoredNa},
        {kOne, kNa, true, kStoredNa},
        {ExtReal{0x55, kSpecialExponent, kTagNegative}, kOne, true, kStoredNa},
        {kOne, kTen, false, 0},
    };
    for (const Case& c : cases) {
        reset_number_stack();
        push_real(c.a);
        push_real(c.b);
        ASSERT_EQ(propagate2(), c.found);
        if (c.found) {
            EXPECT_EQ(stack_depth(), 1);
            EXPECT_EQ(stack_top().mantissa, 0u);
            EXPECT_EQ(pop_bits(), c.result);
        } else {
            // Without a special both operands stay, ready for the operation that follows.
            EXPECT_EQ(stack_depth(), 2);
        }
    }
}

TEST_F(NumberStackTest, Propagate3LeftmostSpecialWinsAndSkipsRanges) {
    // The range is the leftmost of the three but holds no number, so the search passes over it and
    // the NA in the middle beats the ERR on top.
    push_range(CellRange{0, 0, 1, 1});
    push_real(ExtReal{0x77, kSpecialExponent, kTagNegative});  // NA with a stray mantissa
    push_err();
    EXPECT_TRUE(propagate3());
    EXPECT_EQ(stack_depth(), 1);
    EXPECT_EQ(stack_top(), kNa);

    reset_number_stack();
    push_range(CellRange{0, 0, 1, 1});
    push_one();
    push_int(3);
    EXPECT_FALSE(propagate3());
    EXPECT_EQ(stack_depth(), 3);
}

TEST_F(NumberStackTest, SpecialTestsSkipRangeItems) {
    // These are reference words, so even extreme ones must not be read as the exponent of a
    // special.
    push_range(CellRange{0xFFFF, 0x7FF, 0xFFFF, 0x7FF});
    EXPECT_FALSE(is_special());
    push_na();
    EXPECT_TRUE(is_special());
}

TEST_F(NumberStackTest, ExactIntPopsOnlyOnSuccess) {
    push_double(0.5);
    EXPECT_EQ(exact_int(), std::nullopt);
    EXPECT_EQ(stack_depth(), 1);
    drop();
    push_double(-0.0);  // typed -0 is the integer 0
    EXPECT_EQ(exact_int(), 0);
    EXPECT_EQ(stack_depth(), 0);
    // Outside the 16-bit range. Cutting it to 16 bits would give 0, so the empty result shows a
    // range check rather than a wrap.
    push_double(-65536);
    EXPECT_EQ(trunc_to_int(), std::nullopt);
    EXPECT_EQ(stack_depth(), 0);  // trunc always pops
}

TEST_F(NumberStackTest, SignPop) {
    push_double(-3);
    // Only looks at the top, while sign_pop below also removes it.
    EXPECT_EQ(sign(), -1);
    EXPECT_EQ(stack_depth(), 1);
    EXPECT_EQ(sign_pop(), -1);
    push_zero();
    EXPECT_EQ(sign_pop(), 0);
    EXPECT_EQ(stack_depth(), 0);
}

TEST_F(NumberStackTest, NegatedZeroEqualsZero) {
    push_zero();
    negate();
    push_zero();
    EXPECT_EQ(compare(), 0);
}

TEST_F(NumberStackTest, NormaliseSkipsSpecials) {
    push_err();
    normalise();
    EXPECT_EQ(stack_top(), kErr);
    // A mantissa of 1 needs 63 shifts to reach the leading bit, and each lowers the exponent by
    // one: 0x43E - 63 = 0x3FF.
    push_real(ExtReal{1, 0x43E, kTagNegative});
    normalise();
    EXPECT_EQ(stack_top(), (ExtReal{kLeadingBit, 0x3FF, kTagNegative}));
}

TEST_F(NumberStackTest, PopRange) {
    struct Case {
        const char* what;
        CellRange coded;
        CellRef origin;
        RangePop status;
        CellRange resolved;
    };
    // A word is relative when its top bit is set, with a signed 14-bit offset below. From origin
    // (2, 2), 0xBFFE is -2 and gives 0, 0x8001 gives 3 and 0x8003 gives 5. Results wrap to 256
    // columns and 2048 rows, so 0x1234 becomes column 0x34. A corner of two 0xFFFF words marks a
    // destroyed reference.
    const Case cases[] = {
        {"absolute", {1, 2, 3, 4}, {9, 9}, RangePop::Ok, {1, 2, 3, 4}},
        {"relative", {0xBFFE, 0xBFFE, 0x8001, 0x8003}, {2, 2}, RangePop::Ok, {0, 0, 3, 5}},
        {"wraps left of A to IV", {0xBFFF, 0x8000, 0x8000, 0x8000}, {0, 0}, RangePop::Ok, {0, 0, 255, 0}},
        {"wraps above row 1", {0x8000, 0xBFFF, 0x8000, 0x8000}, {5, 0}, RangePop::Ok, {5, 0, 5, 2047}},
        {"corners are ordered", {7, 90, 2, 10}, {0, 0}, RangePop::Ok, {2, 10, 7, 90}},
        {"out-of-sheet words are masked", {0x1234, 0x7FFF, 0, 0}, {0, 0}, RangePop::Ok, {0, 0, 0x34, 0x7FF}},
        {"first corner destroyed", {0xFFFF, 0xFFFF, 3, 3}, {0, 0}, RangePop::Destroyed, {}},
        {"last corner destroyed", {1, 1, 0xFFFF, 0xFFFF}, {0, 0}, RangePop::Destroyed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_number_stack();
        push_range(c.coded);
        PoppedRange r = pop_range(c.origin);
        EXPECT_EQ(r.status, c.status);
        // A destroyed range is popped as well; only an entry that is not a range stays.
        EXPECT_EQ(stack_depth(), 0);
        if (c.status == RangePop::Ok) {
            EXPECT_EQ(r.range, c.resolved);
        }
    }
}

TEST_F(NumberStackTest, PopRangeOfANumberLeavesIt) {
    push_int(5);
    EXPECT_EQ(pop_range({0, 0}).status, RangePop::NotRange);
    EXPECT_EQ(stack_depth(), 1);
    reset_number_stack();
    // An empty stack also answers NotRange, where pop_double and drop would throw.
    EXPECT_EQ(pop_range({0, 0}).status, RangePop::NotRange);
}

}  // namespace
}  // namespace clc
