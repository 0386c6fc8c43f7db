// How the pieces of the memory host reach each other; not for tests.
#pragma once
#include <stdint.h>

// The buffer at a segment, or nullptr for a segment that holds no video memory.
uint8_t* memory_segment_buffer(uint16_t segment);
void memory_buffers_reset();
void memory_video_reset(uint8_t start_mode);
void memory_keyboard_reset();
