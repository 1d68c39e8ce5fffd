/*
 * Tests the path from a driver's key codes to the keys the program acts on: translation,
 * type-ahead, Ctrl-Break, and the STEP, lock, macro and HELP keys. Keys come from one of two
 * sources. The type-ahead tests fill g_waiting, which a keyboard table installed over the
 * harness's own hands out, while the ReadyTest cases play a key script through type(). In both,
 * KeyScriptEnded marks the point where the program would wait for a key that never comes. Mode,
 * macro state and indicators are globals, so each test sets those it depends on before it reads a
 * key.
 */
#include <deque>

#include "drivers/driver_file.h"
#include "drivers/driver_keys.h"
#include "ready_fixture.h"

namespace clc {
namespace {

using test::ReadyTest;

// Several driver codes may share one key: 0x09 and 0x87 both give BigRight, 0x86 and 0x8B both
// give BigLeft. The refused group probes both sides of the valid spans, such as 0xA1 just below
// MacroA and 0xBC just above MacroZ. 0x161 has 'a' (0x61) as its low byte, so it would pass if the
// code were cut to eight bits.
TEST(KeyTranslation, DriverCodesToKeyCodes) {
    struct Case { uint16_t driver; KeyCode key; };
    const Case cases[] = {
        {'a', 'a'}, {' ', ' '}, {'~', '~'}, {'/', '/'},
        {0x08, Key::Backspace}, {0x09, Key::BigRight}, {0x0D, Key::Enter}, {0x1B, Key::Esc},
        {0x80, Key::Up}, {0x81, Key::Down}, {0x82, Key::Left}, {0x83, Key::Right},
        {0x84, Key::PgUp}, {0x85, Key::PgDn}, {0x86, Key::BigLeft}, {0x87, Key::BigRight},
        {0x88, Key::Home}, {0x89, Key::End}, {0x8A, Key::Break}, {0x8B, Key::BigLeft},
        {0x8D, Key::Del}, {0x8E, Key::Help}, {0x8F, Key::Edit}, {0x90, Key::Name},
        {0x91, Key::Abs}, {0x92, Key::Goto}, {0x93, Key::Window}, {0x94, Key::Query},
        {0x95, Key::Table}, {0x96, Key::Calc}, {0x97, Key::Graph}, {0x98, Key::Step},
        {0xA2, Key::MacroA}, {0xA3, 0x81}, {0xBB, Key::MacroZ},
        // Refused: no translation.
        {0x00, Key::None}, {0x0A, Key::None}, {0x1F, Key::None}, {0x7F, Key::None},
        {0x8C, Key::None}, {0x99, Key::None}, {0xA1, Key::None}, {0xBC, Key::None},
        {0xFF, Key::None}, {0x161, Key::None},
    };
    for (const Case& c : cases) EXPECT_EQ(translate_driver_code(c.driver), c.key) << std::hex << c.driver;
}

// A keyboard whose waiting keys are set by the test, for type-ahead. Once
// they are used up, the program's wait (which reads the lock states) ends
// the test's run.
std::deque<uint16_t> g_waiting;

// Serves as all three lock queries. While keys remain it reports the lock as off, so a wait only
// ends the run when the queue is empty.
bool no_lock() {
    if (g_waiting.empty()) throw KeyScriptEnded{};
    return false;
}

// read_key takes the front without a test, so a caller must have seen a waiting key through
// peek_key first; front() on an empty deque is undefined.
const KeyboardOps kQueueKeyboard = {
    .init_driver = [](const DriverSetup&) { return true; },
    .read_key = [](int) -> uint16_t {
        uint16_t code = g_waiting.front();
        g_waiting.pop_front();
        return code;
    },
    .peek_key = [](int) -> uint16_t { return g_waiting.empty() ? kNoKeyWaiting : g_waiting.front(); },
    .caps_lock = no_lock,
    .scroll_lock = no_lock,
    .num_lock = no_lock,
    .close = [] {},
};

class TypeAheadTest : public ReadyTest {
protected:
    // The base set-up starts the harness, so the queue keyboard is installed after it and replaces
    // the keyboard in use.
    void SetUp() override {
        ReadyTest::SetUp();
        g_drivers.kb = &kQueueKeyboard;
    }
    // The queue is a global and outlives the fixture; keys left in it would show up as type-ahead
    // in the next test.
    void TearDown() override {
        g_waiting.clear();
        ReadyTest::TearDown();
    }
};

TEST_F(TypeAheadTest, WaitingKeysArePeekedTranslatedAndFlushed) {
    g_waiting = {DriverKey::Unassigned, DriverKey::Up, 'x'};
    // Peeking takes Unassigned off the queue but leaves Up there, so Up and 'x' make the size 2
    // and read_key still gets Up.
    EXPECT_EQ(key_waiting(), Key::Up);   // the refused code is removed on the way
    EXPECT_EQ(g_waiting.size(), 2u);
    EXPECT_EQ(read_key(), Key::Up);
    g_waiting = {'a', DriverKey::Step, 0x8C, 'b'};
    // The flush handles keys rather than just dropping them: STEP still toggles single_step, while
    // 'a', the refused 0x8C and 'b' vanish.
    flush_keys();
    EXPECT_TRUE(g_waiting.empty());
    EXPECT_EQ(key_waiting(), Key::None);
    EXPECT_TRUE(g_indicators.single_step);

    // A STEP last in the type-ahead is toggled, and the flush still ends
    // without waiting for (and swallowing) a key typed after it.
    g_waiting = {'a', DriverKey::Step};
    // A wait on the emptied queue would reach no_lock and throw, so the absence of an exception
    // proves that the flush did not wait. This second STEP turns off what the first flush turned
    // on.
    EXPECT_NO_THROW(flush_keys());
    EXPECT_TRUE(g_waiting.empty());
    EXPECT_FALSE(g_indicators.single_step);
}

TEST_F(TypeAheadTest, RefusedCodesBeepAndStepIsNeverReturned) {
    g_waiting = {DriverKey::Unassigned, DriverKey::Step, 'q', DriverKey::Step, DriverKey::Step, 'r'};
    // One call goes through three codes: Unassigned beeps, STEP switches the indicator on, and 'q'
    // is returned.
    EXPECT_EQ(read_key(), 'q');
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(g_indicators.single_step);
    EXPECT_EQ(read_key(), 'r');
    EXPECT_TRUE(g_indicators.single_step);   // toggled twice more
}

TEST_F(TypeAheadTest, WaitingCtrlBreakReportsCtrlBreak) {
    g_waiting = {'a'};
    // Looking for a break must not consume ordinary type-ahead, so 'a' stays in the queue.
    EXPECT_FALSE(take_break_key());
    EXPECT_EQ(g_waiting.size(), 1u);
    g_waiting = {DriverKey::Break, DriverKey::Enter};
    EXPECT_THROW(check_break_key(), KeyScriptEnded);   // the ENTER typed ahead was discarded
    EXPECT_EQ(take_last_error().number, Err::CtrlBreak);
    EXPECT_EQ(row(kHeight - 1), "Ctrl-Break");
}

TEST_F(ReadyTest, StepTogglesTheIndicatorAndIsSwallowed) {
    type("{STEP}x");
    EXPECT_EQ(read_key(), 'x');
    EXPECT_TRUE(g_indicators.single_step);
    EXPECT_THROW(read_key(), KeyScriptEnded);
    // With 80 columns the STEP field starts at column 46. The second read_key call has to wait,
    // and the text is on the screen by the time the script ends.
    EXPECT_EQ(row(kHeight - 1).substr(kWidth - 34, 4), "STEP");
}

TEST_F(ReadyTest, LockKeyRedrawsIndicatorsWhileWaiting) {
    type("{CAPSLOCK}{SCROLLLOCK}");
    // Lock keys are not returned to the caller, so this single call goes through both of them and
    // then runs out of script.
    EXPECT_THROW(read_key(), KeyScriptEnded);
    std::string bottom = row(kHeight - 1);
    EXPECT_EQ(bottom.substr(kWidth - 15, 4), "CAPS");
    EXPECT_EQ(bottom.substr(kWidth - 10, 6), "SCROLL");
}

TEST_F(ReadyTest, BreakAnswersEscUntilReadyOrError) {
    g_program.macro_state = MacroState::Running;
    g_program.cmd_indicator = true;
    g_program.mode = Mode::Menu;
    type("{BREAK}a{BREAK}b");
    // The break does more than answer Esc: it stops the macro, clears the command indicator and
    // leaves Menu mode for Edit.
    EXPECT_EQ(next_key(), Key::Esc);
    EXPECT_EQ(g_program.macro_state, MacroState::Off);
    EXPECT_FALSE(g_program.cmd_indicator);
    EXPECT_EQ(g_program.mode, Mode::Edit);
    EXPECT_EQ(next_key(), Key::Esc);   // an enclosing prompt: no key read
    g_program.mode = Mode::Ready;
    // The 'a' was still in the script, which shows that the second Esc above consumed nothing.
    // Ready mode ends the run of Esc answers here, and Error mode does the same for 'b' below.
    EXPECT_EQ(next_key(), 'a');
    EXPECT_EQ(next_key(), Key::Esc);
    g_program.mode = Mode::Error;
    EXPECT_EQ(next_key(), 'b');
}

TEST_F(ReadyTest, MacroKeysStartMacrosOrBeep) {
    type("{ALT-C}{ALT-Q}x");
    EXPECT_EQ(next_key(), 'x');
    EXPECT_EQ(beeps(), 2);   // no macro engine: no macro of either letter

    // A lambda without captures can still reach a static, which is how the hook reports back to
    // the test. A static also keeps its value, hence the clear.
    static std::string started;
    started.clear();
    g_key_hooks.start_macro = [](char letter) {
        started += letter;
        return letter == 'C';
    };
    type("{ALT-C}{ALT-Q}x");
    EXPECT_EQ(next_key(), 'x');
    EXPECT_EQ(started, "CQ");
    // type() restarts the beep count, so this is only ALT-Q, for which the hook returned false.
    EXPECT_EQ(beeps(), 1);

    // While a macro waits for the user, macro keys are ignored silently.
    g_program.macro_state = MacroState::Paused;
    type("{ALT-C}x");
    EXPECT_EQ(next_key(), 'x');
    EXPECT_EQ(started, "CQ");
    EXPECT_EQ(beeps(), 0);
}

TEST_F(ReadyTest, RunningMacroFeedsKeysAndEnterResumesAPausedOne) {
    static std::string macro_keys;
    macro_keys = "ab";
    g_key_hooks.next_macro_key = []() -> KeyCode {
        if (macro_keys.empty()) {
            g_program.macro_state = MacroState::Paused;   // as at {?}
            return Key::None;
        }
        KeyCode k = static_cast<KeyCode>(macro_keys.front());
        macro_keys.erase(0, 1);
        return k;
    };
    g_program.macro_state = MacroState::Running;
    type("x~");
    EXPECT_EQ(next_key(), 'a');
    EXPECT_EQ(next_key(), 'b');
    EXPECT_EQ(next_key(), 'x');   // paused: the user types
    macro_keys = "c";
    // The '~' left in the script is read while the macro is paused; it sets the macro running
    // again, and the same call goes on to fetch 'c' from it.
    EXPECT_EQ(next_key(), 'c');   // ENTER resumed the macro and was not passed on
    EXPECT_EQ(g_program.macro_state, MacroState::Running);
}

TEST_F(ReadyTest, HelpShowsItsScreensAndPutsTheScreenBack) {
    static uint16_t mask_during_help;
    static uint16_t context_shown;
    g_key_hooks.show_help = [] {
        mask_during_help = g_program.indicator_mask;
        context_shown = g_program.help_context;
    };
    g_program.help_context = 131;
    type("{HELP}z");
    set_output_position(7, 1);
    EXPECT_EQ(next_key(), 'z');
    // The hook sees a reduced indicator mask during help; the checks below show that the full mask
    // and the output position are restored before 'z' is returned.
    EXPECT_EQ(mask_during_help, Indicator::ModeField | Indicator::CmdSst);
    EXPECT_EQ(context_shown, 131);
    EXPECT_EQ(g_program.indicator_mask, Indicator::All);
    EXPECT_EQ(output_position().column, 7);
    EXPECT_EQ(output_position().row, 1);
}

}  // namespace
}  // namespace clc
