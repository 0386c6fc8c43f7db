// Lays out a screen script at compile time from readable drawing steps, so
// the scripts stay legible and their bytes are still plain constant data.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "screen/script.h"

template <size_t Capacity>
struct ScriptImage {
    uint8_t bytes[Capacity] = {};
    size_t size = 0;
    int attribute = -1;  // index in force, so a change is only written when needed

    constexpr void put(uint8_t byte) { bytes[size++] = byte; }
    constexpr void attr(uint8_t index) {
        if (attribute == index) return;
        attribute = index;
        put(static_cast<uint8_t>(OP_ATTRIBUTE + index));
    }
    constexpr void move(uint8_t row, uint8_t column) {
        put(static_cast<uint8_t>(OP_MOVE + row));
        put(column);
    }
    constexpr void text(uint8_t index, const char* s) {
        attr(index);
        put(OP_TEXT);
        while (*s != 0) put(static_cast<uint8_t>(*s++));
        put(0);
    }
    constexpr void chr(uint8_t index, uint8_t c) {
        attr(index);
        put(OP_CHAR);
        put(c);
    }
    constexpr void blanks(uint8_t index, uint8_t count) {
        attr(index);
        put(OP_RUN_ADVANCE);
        put(count);
        put(' ');
    }
    // A frame string as one text: a corner or tee, a horizontal line, the closing one.
    constexpr void line(uint8_t index, uint8_t first, uint8_t count, uint8_t last) {
        attr(index);
        put(OP_TEXT);
        put(first);
        for (uint8_t i = 0; i < count; ++i) put(0xC4);
        put(last);
        put(0);
    }
    // The same with a tee after left_count line characters.
    constexpr void rule(uint8_t index, uint8_t first, uint8_t left_count, uint8_t middle, uint8_t right_count,
                        uint8_t last) {
        attr(index);
        put(OP_TEXT);
        put(first);
        for (uint8_t i = 0; i < left_count; ++i) put(0xC4);
        put(middle);
        for (uint8_t i = 0; i < right_count; ++i) put(0xC4);
        put(last);
        put(0);
    }
    constexpr void end() { put(OP_END); }
};
