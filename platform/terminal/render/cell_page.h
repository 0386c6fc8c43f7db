// The displayed 80x25 page of text-mode video memory, and which of its
// cells the terminal does not show yet.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "platform/video.h"

// The page under the names the display code uses.
enum : uint16_t {
    VIDEO_COLUMNS = SCREEN_COLUMNS,
    VIDEO_ROWS = SCREEN_ROWS,
    VIDEO_CELLS = SCREEN_CELLS,
    VIDEO_BYTES = SCREEN_BYTES,
    VIDEO_BLANK = BLANK_CELL,
};

struct VideoBuffer {
    uint8_t bytes[SCREEN_BYTES];  // character, attribute, character, ...
    uint8_t shown[SCREEN_BYTES];  // what the terminal was last sent
    bool stale;                  // the terminal shows none of it
};

// Every cell blank, none of them shown.
void video_buffer_clear(VideoBuffer* buffer);
// Stores low byte at offset, high byte after it; bytes past the page are dropped.
void video_buffer_store(VideoBuffer* buffer, uint32_t offset, uint16_t cell);
void video_buffer_fill(VideoBuffer* buffer, uint32_t offset, uint16_t cell, uint32_t count);
inline uint8_t video_char(const VideoBuffer* b, size_t cell) { return b->bytes[cell * 2]; }
inline uint8_t video_attribute(const VideoBuffer* b, size_t cell) { return b->bytes[cell * 2 + 1]; }
// Whether the terminal's copy of a cell is out of date.
bool video_cell_changed(const VideoBuffer* buffer, size_t cell);
void video_cell_shown(VideoBuffer* buffer, size_t cell);
