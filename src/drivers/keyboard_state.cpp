/*
 * Keeps the emulated locks and follows the order of keyboard and display calls, to tell a program
 * that waits for a key from one that only polls.
 */
#include "drivers/keyboard_state.h"

namespace clc {

void toggle_lock(LockStates& locks, KeyLock key) {
    switch (key) {
        case KeyLock::Caps: locks.caps = !locks.caps; break;
        case KeyLock::Num: locks.num = !locks.num; break;
        case KeyLock::Scroll: locks.scroll = !locks.scroll; break;
    }
}

uint16_t apply_caps_lock(uint16_t code, const LockStates& locks) {
    if (!locks.caps) return code;
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    if (code >= 'A' && code <= 'Z') return code - 'A' + 'a';
    return code;
}

void wait_saw_key(WaitDetector& wait) { wait.step = WaitDetector::Step::Other; }

void wait_saw_output(WaitDetector& wait) { wait.step = WaitDetector::Step::Other; }

void wait_saw_lock_read(WaitDetector& wait) {
    // A lock read counts only after an empty peek; further lock reads leave the step unchanged.
    if (wait.step == WaitDetector::Step::EmptyPeek) wait.step = WaitDetector::Step::LockReadAfterEmptyPeek;
}

// The answer comes from the step before this peek, which is then overwritten.
bool wait_saw_empty_peek(WaitDetector& wait) {
    const bool waiting = wait.step == WaitDetector::Step::LockReadAfterEmptyPeek;
    wait.step = WaitDetector::Step::EmptyPeek;
    return waiting;
}

}  // namespace clc
