/*
 * Keeps the page beside a copy of what was last shown, so that comparing the two finds the cells
 * to send.
 */
#include "platform/terminal/render/cell_page.h"

#include <string.h>

void video_buffer_clear(VideoBuffer* buffer) {
    video_buffer_fill(buffer, 0, BLANK_CELL, SCREEN_CELLS);
    buffer->stale = true;
}

void video_buffer_store(VideoBuffer* buffer, uint32_t offset, uint16_t cell) {
    // Each byte is checked apart: at SCREEN_BYTES - 1 the low byte is stored, the high one
    // dropped.
    if (offset < SCREEN_BYTES) buffer->bytes[offset] = static_cast<uint8_t>(cell);
    if (offset + 1 < SCREEN_BYTES) buffer->bytes[offset + 1] = static_cast<uint8_t>(cell >> 8);
}

void video_buffer_fill(VideoBuffer* buffer, uint32_t offset, uint16_t cell, uint32_t count) {
    for (uint32_t i = 0; i < count && offset + 2 * i < SCREEN_BYTES; ++i)
        video_buffer_store(buffer, offset + 2 * i, cell);
}

bool video_cell_changed(const VideoBuffer* buffer, size_t cell) {
    // stale overrides the copy, and video_cell_shown does not lower it.
    return buffer->stale || memcmp(buffer->bytes + cell * 2, buffer->shown + cell * 2, 2) != 0;
}

void video_cell_shown(VideoBuffer* buffer, size_t cell) {
    memcpy(buffer->shown + cell * 2, buffer->bytes + cell * 2, 2);
}
