// What both keyboards keep: the emulated lock states, and the recognition of
// the key source's wait loop (see drivers.h).
#pragma once
#include <cstdint>

namespace clc {

enum class KeyLock : uint8_t { Caps, Num, Scroll };

struct LockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

void toggle_lock(LockStates& locks, KeyLock key);

// With Caps Lock on, letters come with the other case, as on the keyboard.
uint16_t apply_caps_lock(uint16_t code, const LockStates& locks);

// The program is waiting when a peek finds nothing after a lock-state read
// that followed a peek which found nothing. Feed it every keyboard call.
struct WaitDetector {
    enum class Step : uint8_t { Other, EmptyPeek, LockReadAfterEmptyPeek };
    Step step = Step::Other;
};

void wait_saw_key(WaitDetector& wait);          // a read, or a peek that found a key
void wait_saw_output(WaitDetector& wait);       // drawing: no wait loop draws between peeks
void wait_saw_lock_read(WaitDetector& wait);
bool wait_saw_empty_peek(WaitDetector& wait);   // true: the program is waiting

}  // namespace clc
