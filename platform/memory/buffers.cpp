// Reading the two video buffers back for assertions, and the host's reset.
// Implements nothing of platform/ itself; pretends the buffers are at their
// segments (video.cpp holds and writes them).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/cp437.h"
#include "platform/memory/host_parts.h"
#include "platform/memory/memory_host.h"

namespace {

// Byte index of a cell; a test asking outside the screen is a test bug.
size_t cell_index(int row, int column) {
    if (row < 1 || row > SCREEN_ROWS || column < 1 || column > SCREEN_COLUMNS) {
        std::fprintf(stderr, "memory host: no cell at row %d, column %d\n", row, column);
        std::abort();
    }
    // Rows and columns count from 1, and a cell is two bytes, character then attribute: row 2,
    // column 3 gives SCREEN_ROW_BYTES + 4.
    return static_cast<size_t>((row - 1) * SCREEN_ROW_BYTES + (column - 1) * 2);
}

}  // namespace

void memory_buffers_reset() {
    // Both segments are named outright, so the blanking does not depend on the video mode.
    memory_fill_buffer(BLANK_CHAR, BLANK_ATTRIBUTE, SEGMENT_COLOUR);
    memory_fill_buffer(BLANK_CHAR, BLANK_ATTRIBUTE, SEGMENT_MONO);
}

void memory_host_reset(uint8_t start_mode) {
    memory_video_reset(start_mode);
    memory_buffers_reset();
    memory_keyboard_reset();
    memory_mouse_reset();
}

uint8_t memory_char(int row, int column, uint16_t segment) {
    return memory_buffer(segment)[cell_index(row, column)];
}

uint8_t memory_attr(int row, int column, uint16_t segment) {
    return memory_buffer(segment)[cell_index(row, column) + 1];
}

std::string memory_text(int row, int column, int length, uint16_t segment) {
    const uint8_t* buffer = memory_buffer(segment);
    size_t at = cell_index(row, column);
    std::string text;
    // The end of the buffer cuts a length short; the end of a row does not. One cell may add
    // several UTF-8 bytes, so the string can be longer than length.
    for (int i = 0; i < length && at < SCREEN_BYTES; ++i, at += 2) {
        char utf8[4];
        text.append(utf8, static_cast<size_t>(utf8_encode(cp437_to_unicode(buffer[at]), utf8)));
    }
    return text;
}

std::string memory_row_text(int row, uint16_t segment) { return memory_text(row, 1, SCREEN_COLUMNS, segment); }

std::string memory_screen_dump(bool attributes, uint16_t segment) {
    std::string dump;
    char label[8];
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::snprintf(label, sizeof label, "%2d|", row);
        dump += label + memory_row_text(row, segment) + "|\n";
        if (!attributes) continue;
        dump += "  |";
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            // Two digits to a cell, so attribute 7 prints as 07 and this line is twice as wide as
            // the text above it.
            std::snprintf(label, sizeof label, "%02X", memory_attr(row, column, segment));
            dump += label;
        }
        dump += "\n";
    }
    return dump;
}
