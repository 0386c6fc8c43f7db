/*
 * Formats a number right-aligned into the shared number_text, following the settings in
 * number_format. Each call overwrites the buffer, so a returned pointer shows only the latest
 * result.
 */
#include "screen/number_format.h"

namespace {

constexpr NumberFormat start_format = {5, 10, ' ', '#', 3, 0x00};

enum : uint8_t { LAST_CELL = NUMBER_TEXT_SIZE - 2, MAX_WIDTH = NUMBER_TEXT_SIZE - 1 };

char digit_char(uint32_t digit) { return static_cast<char>(digit < 10 ? '0' + digit : 'A' + (digit - 10)); }

const char* overflow(uint8_t width) {
    // Width 5 fills the five cells just before the zero byte.
    uint8_t first = static_cast<uint8_t>(NUMBER_TEXT_SIZE - 1 - width);
    for (uint8_t i = first; i <= LAST_CELL; ++i)
        number_text[i] = static_cast<char>(number_format.overflow_char);
    return &number_text[first];
}

}  // namespace

NumberFormat number_format = start_format;
char number_text[NUMBER_TEXT_SIZE];

void number_format_reset() { number_format = start_format; }

// Built from the right, so the last character always sits before the zero byte.
const char* format_number(uint32_t value) {
    NumberFormat& f = number_format;
    number_text[NUMBER_TEXT_SIZE - 1] = 0;
    uint8_t at = LAST_CELL;
    // Only the low byte of the width counts.
    uint8_t width = static_cast<uint8_t>(f.field_width & 0xFF);
    if (width > MAX_WIDTH) width = MAX_WIDTH;  // the buffer holds no more
    uint8_t count = 0;
    uint32_t base = f.radix;
    if (f.grouping) {
        base = 10;
        f.group_count = 3;
    }
    if (base < 2) base = 10;  // 0 would divide by zero, 1 never ends

    for (;;) {
        number_text[at] = digit_char(value % base);
        value /= base;
        ++count;
        if (value == 0) break;
        // Digits remain but the field is full: grouped at width 5, 1234 fits as 1,234 while 12345
        // becomes five overflow characters.
        if (count == width) return overflow(width);
        --at;
        // Reached only with digits left, so 999 gets no leading comma.
        if (f.grouping && --f.group_count == 0) {
            f.group_count = 3;
            number_text[at] = ',';
            ++count;
            if (count == width) return overflow(width);
            --at;
        }
    }
    while (count < width) {
        number_text[--at] = static_cast<char>(f.pad_char);
        ++count;
    }
    return &number_text[at];
}

// Decimal with commas, whatever radix is set.
const char* format_grouped(uint32_t value) {
    number_format.grouping = 0xFF;
    const char* text = format_number(value);
    // Grouping ends up off even if it was on before the call.
    number_format.grouping = 0x00;
    return text;
}
