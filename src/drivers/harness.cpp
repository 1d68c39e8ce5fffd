/*
 * Runs the program without a terminal: display calls change the in-memory screen or canvas, and
 * key calls are fed from a parsed script. start_harness fills the shared g_harness and selects
 * these backends, the init functions then size the screen and canvas from it, and stop_harness
 * clears it again. The script moves on only when the program reads a key with none typed, or when
 * the wait detector judges from its peeks that it is waiting. Snaps met on the way are printed at
 * that moment, so they show what the program had drawn before asking for its next key.
 */
#include "drivers/harness.h"

#include <deque>
#include <iostream>
#include <vector>

#include "drivers/backend_registry.h"
#include "drivers/backends.h"
#include "drivers/driver_file.h"
#include "drivers/graph_canvas.h"
#include "drivers/key_script.h"
#include "drivers/keyboard_state.h"

namespace clc {
namespace {

// One run's whole state. Events are played only while typed is empty, and playing stops at the
// first key, so typed holds at most one key at a time.
struct Harness {
    int columns = 80;
    int rows = 25;
    std::vector<KeyEvent> script;
    size_t next = 0;                // next event of the script
    std::deque<uint16_t> typed;     // typed, not yet read by the program
    LockStates locks;
    WaitDetector wait;
    std::ostream* snaps = nullptr;
    bool detail = false;
    ScreenText form = ScreenText::Bytes;
    int snap_count = 0;
};

Harness g_harness;

// Plays the script up to the next key typed or lock toggled; snaps on the way
// print the screen as it is now. False when the script has nothing left.
bool type_next() {
    // With the script "a{SNAP}b", the first call types a; the second prints the snap and then
    // types b. A snap at the very end is still printed before the call returns false.
    while (g_harness.next < g_harness.script.size()) {
        const KeyEvent& e = g_harness.script[g_harness.next++];
        switch (e.action) {
            case KeyAction::Snap:
                *g_harness.snaps << harness_shown_screen("SNAP " + std::to_string(++g_harness.snap_count));
                break;
            // A toggle ends the call without a key, so callers must look at typed again after
            // true. Caps Lock is applied as a key is typed, not when the script is parsed, so a
            // toggle changes only the keys after it.
            case KeyAction::Toggle: toggle_lock(g_harness.locks, e.lock); return true;
            case KeyAction::Key: g_harness.typed.push_back(apply_caps_lock(e.code, g_harness.locks)); return true;
        }
    }
    return false;
}

// A display operation that also tells the wait detector: a peek, a lock
// read and a peek with drawing between them (a macro's keystrokes checked
// for Ctrl-Break) are no wait for keys.
template <auto Op>
struct Drawn;
// Matching on the operation's own type gives call the same parameters, so it fits the operation
// table in place of the function it wraps.
template <class... Args, void (*Op)(Args...)>
struct Drawn<Op> {
    static void call(Args... args) {
        wait_saw_output(g_harness.wait);
        Op(args...);
    }
};

bool display_init_driver(const DriverSetup& setup) {
    // The size is written into the driver image, so the image must reach past the rows word. The
    // screen is then reset to the same size, which keeps the two in agreement.
    if (setup.image.size() < kRowsWord + 2) return false;
    set_image_word(setup.image, kColumnsWord, static_cast<uint16_t>(g_harness.columns));
    set_image_word(setup.image, kRowsWord, static_cast<uint16_t>(g_harness.rows));
    reset_screen(g_harness.columns, g_harness.rows);
    return true;
}

void nothing() {}

// A graph shows on the virtual screen as the terminal shows it.
bool graphics_init_driver(const DriverSetup& setup) {
    if (setup.image.size() <= kSharedScreenByte) return false;
    // A zero in the image means no size was given and takes the dots of the whole text screen; a
    // size already there is kept. The canvas counts in character cells, so the division drops a
    // part cell at the edge.
    if (image_word(setup.image, kGraphWidthWord) == 0)
        set_image_word(setup.image, kGraphWidthWord, uint16_t(g_harness.columns * kDotsAcross));
    if (image_word(setup.image, kGraphHeightWord) == 0)
        set_image_word(setup.image, kGraphHeightWord, uint16_t(g_harness.rows * kDotsDown));
    canvas_resize(*image_word(setup.image, kGraphWidthWord) / kDotsAcross,
                  *image_word(setup.image, kGraphHeightWord) / kDotsDown);
    return true;
}

bool keyboard_init_driver(const DriverSetup&) { return true; }

uint16_t read_key(int) {
    wait_saw_key(g_harness.wait);
    // A loop, because type_next also returns true for a lock toggle, which leaves typed empty.
    // Running out of script ends the run by exception, as no key could ever arrive.
    while (g_harness.typed.empty())
        if (!type_next()) throw KeyScriptEnded{};
    const uint16_t code = g_harness.typed.front();
    g_harness.typed.pop_front();
    return code;
}

uint16_t peek_key(int) {
    if (g_harness.typed.empty()) {
        // Each empty peek has to be reported, since the detector works from the sequence. Empty
        // peek, lock read, empty peek: only the last returns true and plays the script, so a
        // program that merely polls between other work uses up no keys.
        if (!wait_saw_empty_peek(g_harness.wait)) return kNoKeyWaiting;
        if (!type_next()) throw KeyScriptEnded{};
        // Answering "no key" lets the program read the changed lock before the next event; the
        // next key needs another lock read and empty peek.
        if (g_harness.typed.empty()) return kNoKeyWaiting;   // a lock toggled
    }
    // The key stays in typed, so the following read_key returns this same one.
    wait_saw_key(g_harness.wait);
    return g_harness.typed.front();
}

bool lock_state(bool LockStates::*which) {
    wait_saw_lock_read(g_harness.wait);
    return g_harness.locks.*which;
}

bool caps_lock() { return lock_state(&LockStates::caps); }
bool scroll_lock() { return lock_state(&LockStates::scroll); }
bool num_lock() { return lock_state(&LockStates::num); }

}  // namespace

// init and update are not wrapped in Drawn, so they leave the wait detector as it was. update has
// nothing to do because each operation changes the screen model at once.
const TextDisplayOps kHarnessDisplay = {
    .init_driver = display_init_driver,
    .init = canvas_hide,
    .put_char = Drawn<screen_put_char>::call,
    .put_text = Drawn<screen_put_text>::call,
    .update = nothing,
    .fill = Drawn<screen_fill>::call,
    .set_cursor = Drawn<screen_set_cursor>::call,
    .emphasis_on = Drawn<screen_emphasis_on>::call,
    .highlight_on = Drawn<screen_highlight_on>::call,
    .highlight_off = Drawn<screen_highlight_off>::call,
    .scroll_down = Drawn<screen_scroll_down>::call,
    .scroll_up = Drawn<screen_scroll_up>::call,
    .beep = Drawn<screen_beep>::call,
    .close = nothing,
};

const KeyboardOps kHarnessKeyboard = {
    .init_driver = keyboard_init_driver,
    .read_key = read_key,
    .peek_key = peek_key,
    .caps_lock = caps_lock,
    .scroll_lock = scroll_lock,
    .num_lock = num_lock,
    .close = nothing,
};

// set_colour and move_to put no dots on the canvas, so they do not count as output for the wait
// detector.
const GraphicsOps kHarnessGraphics = {
    .init_driver = graphics_init_driver,
    .clear = Drawn<canvas_clear>::call,
    .set_colour = canvas_set_pen,
    .move_to = canvas_move_to,
    .line_to = Drawn<canvas_line_to>::call,
    .text = Drawn<canvas_text>::call,
    .fill_box = Drawn<canvas_fill_box>::call,
    .close = nothing,   // the graph stays for the screen printed at the end
};

std::string start_harness(const HarnessConfig& config) {
    // Both checks come before any change, so a refused size or script leaves g_harness and the
    // chosen backends as they were.
    if (!screen_size_allowed(config.columns, config.rows))
        return "screen size " + std::to_string(config.columns) + "x" + std::to_string(config.rows) + " is not between " +
               std::to_string(kMinColumns) + "x" + std::to_string(kMinRows) + " and " + std::to_string(kMaxColumns) + "x" +
               std::to_string(kMaxRows);
    KeyScript script = parse_key_script(config.keys);
    if (!script.error.empty()) return "key script: " + script.error;
    g_harness = Harness{};
    g_harness.columns = config.columns;
    g_harness.rows = config.rows;
    g_harness.script = std::move(script.events);
    // Only the pointer is kept, so the caller's stream must live until stop_harness or the next
    // start.
    g_harness.snaps = config.snaps ? config.snaps : &std::cout;
    g_harness.detail = config.detail;
    g_harness.form = config.form;
    select_harness(true);
    return {};
}

void stop_harness() {
    g_harness = Harness{};
    canvas_resize(0, 0);
    select_harness(false);
}

const TextScreen& harness_screen() { return g_screen; }

std::string harness_shown_screen(std::string_view caption) {
    // While a graph is shown it replaces the text screen, and the detail and form settings have no
    // effect.
    if (g_canvas.shown) return format_canvas(g_canvas, caption);
    std::string out = format_screen(g_screen, caption, g_harness.form);
    if (g_harness.detail) out += format_screen_detail(g_screen);
    return out;
}

size_t harness_keys_left() {
    // Counts the key typed but not yet read as well as those still in the script. Repeats are
    // already spread out: "{DOWN 3}" counts as 3, while toggles and snaps count as nothing.
    size_t keys = g_harness.typed.size();
    for (size_t i = g_harness.next; i < g_harness.script.size(); ++i)
        if (g_harness.script[i].action == KeyAction::Key) ++keys;
    return keys;
}

}  // namespace clc
