/*
 * Runs the scripted keyboard and the virtual screen through the same kb_ and td_ calls a program
 * makes. Each fixture test begins with start, which hands over the key script and the snapshot
 * stream before the drivers load, then draws, waits for keys and compares codes, cells or printed
 * snapshots. The script advances as the program waits, so whatever was drawn before a wait is what
 * a snapshot in it shows.
 */
#include "drivers/harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "drivers/driver_keys.h"
#include "drivers/driver_loader.h"
#include "drivers/drivers.h"
#include "support/temp_dir.h"

namespace clc {
namespace {

constexpr int kMode = 6;

class Harness : public ::testing::Test {
protected:
    void start(std::string_view keys) {
        reset_drivers();
        ASSERT_EQ(start_harness({.keys = keys, .snaps = &snaps}), "");
        ASSERT_EQ(write_standard_driver_files(dir.path()), "");
        ASSERT_TRUE(load_drivers({dir.path(), ""}));
    }
    // The harness was given a pointer to snaps, so it is stopped here, before the fixture's
    // members are destroyed.
    void TearDown() override {
        close_drivers();
        reset_drivers();
        stop_harness();
    }

    // The key source's wait: indicators (lock states), update, then peek and
    // lock states in turn until a key is there.
    static uint16_t wait_for_key() {
        kb_scroll_lock();
        kb_caps_lock();
        kb_num_lock();
        td_update();
        // The loop has no exit of its own for a finished script: KeyScriptEnded has to come out of
        // one of these calls, or it would spin forever.
        while (kb_peek_key(kMode) == kNoKeyWaiting) {
            kb_scroll_lock();
            kb_caps_lock();
            kb_num_lock();
        }
        return kb_read_key(kMode);
    }

    test::TempDir dir;
    std::ostringstream snaps;
};

TEST_F(Harness, KeysAreTypedOnlyWhenTheProgramWaits) {
    start("ab");
    // A flush or a Ctrl-Break check finds nothing and takes nothing.
    EXPECT_EQ(kb_peek_key(kMode), kNoKeyWaiting);
    EXPECT_EQ(kb_peek_key(kMode), kNoKeyWaiting);
    EXPECT_EQ(harness_keys_left(), 2u);
    EXPECT_EQ(wait_for_key(), 'a');
    // Peeking at a typed key leaves it waiting.
    EXPECT_EQ(kb_peek_key(kMode), kNoKeyWaiting);
    EXPECT_EQ(wait_for_key(), 'b');
    EXPECT_THROW(wait_for_key(), KeyScriptEnded);
}

TEST_F(Harness, ReadingWithNothingLeftEndsTheRun) {
    start("~");
    EXPECT_EQ(kb_read_key(kMode), DriverKey::Enter);
    EXPECT_THROW(kb_read_key(kMode), KeyScriptEnded);
}

TEST_F(Harness, LockTogglesAndCapsLockOnLetters) {
    // Caps Lock swaps the case of letters: a gives A, B gives b, and 1 stays as it is. It is off
    // again before c.
    start("{CAPSLOCK}aB1{SCROLLLOCK}{CAPSLOCK}c");
    EXPECT_EQ(wait_for_key(), 'A');
    EXPECT_TRUE(kb_caps_lock());
    EXPECT_EQ(wait_for_key(), 'b');
    EXPECT_EQ(wait_for_key(), '1');
    EXPECT_EQ(wait_for_key(), 'c');
    EXPECT_FALSE(kb_caps_lock());
    EXPECT_TRUE(kb_scroll_lock());
    EXPECT_FALSE(kb_num_lock());
}

TEST_F(Harness, SnapPrintsTheScreenAtThatWait) {
    // The first SNAP is reached in the wait after x, when SECOND is already drawn; the second in
    // the wait that ends the script.
    start("x{SNAP}y{SNAP}");
    td_put_text("FIRST", 5, 0, 0);
    EXPECT_EQ(wait_for_key(), 'x');
    td_put_text("SECOND", 6, 0, 80);
    EXPECT_EQ(wait_for_key(), 'y');
    td_put_text("THIRD", 5, 0, 160);
    EXPECT_THROW(wait_for_key(), KeyScriptEnded);
    const std::string out = snaps.str();
    // Of 25 rows, two hold text in the first snapshot, leaving 23 blank; the third line of text
    // leaves 22, hence substr(1) below.
    const std::string blank_rows(23, '\n');
    EXPECT_EQ(out, "--- SNAP 1\nFIRST\nSECOND\n" + blank_rows + "--- SNAP 2\nFIRST\nSECOND\nTHIRD\n" + blank_rows.substr(1));
}

TEST_F(Harness, DriversDrawOnTheVirtualScreen) {
    start("");
    td_put_text("Hello", 5, 1, 81);
    // Three cells from 82 are 82 to 84, so the neighbours 81 and 85 stay plain.
    td_highlight_on(3, 82);
    td_set_cursor(2, 1);
    td_beep();
    const TextScreen& s = harness_screen();
    EXPECT_EQ(screen_row_text(s, 1), " Hello");
    EXPECT_EQ(s.cells[81].attr, 1);
    EXPECT_FALSE(s.cells[81].highlight);
    EXPECT_TRUE(s.cells[84].highlight);
    EXPECT_FALSE(s.cells[85].highlight);
    EXPECT_TRUE(cursor_visible(s));
    EXPECT_EQ(s.beeps, 1);
}

TEST(HarnessSetup, RefusesBadSizesAndScripts) {
    EXPECT_NE(start_harness({.columns = 79, .rows = 25}), "");
    EXPECT_NE(start_harness({.columns = 80, .rows = 201}), "");
    EXPECT_EQ(start_harness({.keys = "{NOSUCH}"}), "key script: unknown key name {NOSUCH} at position 1");
    EXPECT_EQ(start_harness({.columns = 132, .rows = 43, .keys = "abc"}), "");
    stop_harness();
}

}  // namespace
}  // namespace clc
