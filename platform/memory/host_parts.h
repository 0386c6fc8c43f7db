// How the pieces of the memory host reach each other; not for tests.
#pragma once
#include <stdint.h>

void memory_buffers_reset();
void memory_video_reset(uint8_t start_mode);
void memory_keyboard_reset();
void memory_mouse_reset();

// The script of the keyboard and the mouse, in the order the user acts.
struct MemoryInput {
    enum Kind : uint8_t { KEY, PRESS, WHEEL } kind;
    uint16_t key;
    uint16_t x, y;
    int8_t notches;
};
// The next entry, or null when the script is used up.
const MemoryInput* memory_next_input();
void memory_take_input();
// Whether anything takes the mouse's part of the script; else it is dropped.
bool memory_mouse_listening();
