// The keyboard BIOS for tests, from a script. Implements platform/
// keyboard.h as a whole: the script holds the keys and the mouse's part in
// the user's order, and a key waits only while it is first; the mouse's
// part is dropped while no driver listens (mouse.cpp), as the contract asks
// of a host without a mouse. Pretends: INT 16h is a function call, and a
// wait for a key never blocks; when the script stays empty inside a
// whole-program run the run is ended instead of waiting for ever.
#include <deque>
#include <vector>

#include "platform/keyboard.h"
#include "platform/memory/host_parts.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"

namespace {
std::deque<MemoryInput> script;
int empty_checks = 0;

void note_empty() {
    if (memory_run_active() && ++empty_checks >= MEMORY_EMPTY_KEY_CHECKS) {
        empty_checks = 0;
        memory_end_run(RUN_KEYS_EXHAUSTED);
    }
}

// A mouse no driver listens to does nothing: the keys behind it come next.
bool key_next() {
    while (!script.empty() && script.front().kind != MemoryInput::KEY && !memory_mouse_listening())
        script.pop_front();
    return !script.empty() && script.front().kind == MemoryInput::KEY;
}
}  // namespace

void memory_keyboard_reset() {
    script.clear();
    empty_checks = 0;
}

void memory_push_keys(const std::vector<uint16_t>& more) {
    for (uint16_t key : more) script.push_back({MemoryInput::KEY, key, 0, 0, 0});
}

void memory_push_press(uint16_t x, uint16_t y) { script.push_back({MemoryInput::PRESS, 0, x, y, 0}); }
void memory_push_wheel(int8_t notches) { script.push_back({MemoryInput::WHEEL, 0, 0, 0, notches}); }

size_t memory_keys_pending() { return script.size(); }

const MemoryInput* memory_next_input() { return script.empty() ? nullptr : &script.front(); }

void memory_take_input() {
    script.pop_front();
    empty_checks = 0;
}

bool bios_key_waiting() {
    if (key_next()) {
        empty_checks = 0;
        return true;
    }
    note_empty();
    return false;
}

// The real read blocks; here an empty queue ends the run, or gives 0 outside one.
uint16_t bios_read_key() {
    if (!key_next()) {
        if (memory_run_active()) memory_end_run(RUN_KEYS_EXHAUSTED);
        return 0;
    }
    uint16_t key = script.front().key;
    script.pop_front();
    return key;
}
