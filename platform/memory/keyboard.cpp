// A scripted keyboard: keys come from a queue; when it stays empty inside a
// whole-program run, the run is ended instead of waiting for ever.
#include <deque>
#include <vector>

#include "platform/keyboard.h"
#include "platform/memory/host_parts.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"

namespace {
std::deque<uint16_t> keys;
int empty_checks = 0;

void note_empty() {
    if (memory_run_active() && ++empty_checks >= MEMORY_EMPTY_KEY_CHECKS) {
        empty_checks = 0;
        memory_end_run(RUN_KEYS_EXHAUSTED);
    }
}
}  // namespace

void memory_keyboard_reset() {
    keys.clear();
    empty_checks = 0;
}

void memory_push_keys(const std::vector<uint16_t>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
}

size_t memory_keys_pending() { return keys.size(); }

bool bios_key_waiting() {
    if (!keys.empty()) {
        empty_checks = 0;
        return true;
    }
    note_empty();
    return false;
}

// The real read blocks; here an empty queue ends the run, or gives 0 outside one.
uint16_t bios_read_key() {
    if (keys.empty()) {
        if (memory_run_active()) memory_end_run(RUN_KEYS_EXHAUSTED);
        return 0;
    }
    uint16_t key = keys.front();
    keys.pop_front();
    return key;
}
