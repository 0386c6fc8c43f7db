// Unsigned numbers as text: any radix, optional field width, thousands commas.
#pragma once
#include <stdint.h>

struct NumberFormat {
    uint16_t field_width;  // only the low 8 bits count; 0 = no fixed width
    uint16_t radix;
    uint8_t pad_char;
    uint8_t overflow_char;
    uint8_t group_count;
    uint8_t grouping;
};

enum : uint8_t { NUMBER_TEXT_SIZE = 34 };

extern NumberFormat number_format;
extern char number_text[NUMBER_TEXT_SIZE];

void number_format_reset();  // back to the start-of-run settings
const char* format_number(uint32_t value);
const char* format_grouped(uint32_t value);
