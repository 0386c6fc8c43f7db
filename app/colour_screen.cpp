/*
 * Runs a loop that edits eight attribute bytes while the user watches: the stored set is loaded
 * into attribute_table at offset attr_half, each accepted key steps one or two entries there, and
 * the mock-ups are drawn again. The set in config changes only on Enter, and both ways out put the
 * borrowed entries back.
 */
#include "app/colour_screen.h"

#include "app/colour_scripts.h"
#include "app/run_state.h"
#include "screen/input.h"
#include "screen/script.h"
#include "screen/video_state.h"

uint8_t saved_attributes[ATTRIBUTE_SET_SIZE];

namespace {

enum : uint8_t { STEP_BACKGROUND, STEP_FOREGROUND };

// The high nibble is the background, the low one the foreground. Each wraps alone: a background
// step drops the carry, so 0xF7 becomes 0x07, and a foreground step turns 0x7F into 0x70.
uint8_t stepped(uint8_t attribute, uint8_t step) {
    if (step == STEP_BACKGROUND) return static_cast<uint8_t>(attribute + 0x10);
    return static_cast<uint8_t>((attribute & 0xF0) | ((attribute + 1) & 0x0F));
}

struct ColourKey {
    uint8_t scan;
    uint8_t step;
    uint8_t first;   // entry stepped
    uint8_t second;  // entry stepped with it, or 0xFF
};

const ColourKey colour_keys[] = {
    {SCAN_F1, STEP_BACKGROUND, 0, 0xFF}, {SCAN_F2, STEP_FOREGROUND, 0, 0xFF},
    {SCAN_F3, STEP_BACKGROUND, 4, 0xFF}, {SCAN_F4, STEP_FOREGROUND, 4, 0xFF},
    {SCAN_F5, STEP_BACKGROUND, 1, 5},    {SCAN_F6, STEP_FOREGROUND, 1, 5},
    {SCAN_F7, STEP_BACKGROUND, 2, 6},    {SCAN_F8, STEP_FOREGROUND, 2, 6},
};

const ColourKey* colour_key(uint8_t scan) {
    for (const ColourKey& key : colour_keys)
        if (key.scan == scan) return &key;
    return nullptr;
}

}  // namespace

void colour_selection() {
    select_attribute(0);
    clear_screen();
    run_script(colour_help_script);  // drawn before the stored set is loaded

    uint8_t* set = get_snow_state().is_colour ? config.colour_attributes : config.mono_attributes;
    uint8_t* entries = attribute_table + video_state.attr_half;
    for (uint8_t i = 0; i < ATTRIBUTE_SET_SIZE; ++i) {
        // Saved before it is overwritten, in the same pass, so the exit can restore it.
        saved_attributes[i] = entries[i];
        entries[i] = set[i];
    }

    for (;;) {
        run_script(colour_mockup_script);
        uint8_t scan;
        const ColourKey* key;
        do {
            // A press on a key name of the help text acts as that key.
            const InputEvent input = wait_input();
            scan = is_press(input) ? colour_help_key(input.row, input.column) : key_scan(input.key);
            key = colour_key(scan);
        } while (key == nullptr && scan != SCAN_ENTER && scan != SCAN_ESC);
        // The wait ends without a table key only on Enter or Esc, so null here means leave; Esc
        // skips the copy and the edits are lost.
        if (key == nullptr) {
            if (scan == SCAN_ENTER)
                for (uint8_t i = 0; i < ATTRIBUTE_SET_SIZE; ++i) set[i] = entries[i];
            break;
        }
        entries[key->first] = stepped(entries[key->first], key->step);
        if (key->second != 0xFF) entries[key->second] = stepped(entries[key->second], key->step);
        config_changed = true;
    }

    for (uint8_t i = 0; i < ATTRIBUTE_SET_SIZE; ++i) entries[i] = saved_attributes[i];
    select_attribute(1);
    clear_screen();
}
