// The configuration items editor behind the main menu's second item.
#pragma once
#include <stdint.h>

#include "menu/menu.h"

enum : uint8_t {
    VALUE_COLUMN = 56,      // where a value text starts within a CONFIG item text
    PATH_VALUE_START = 14,  // the path area of item 1 begins after its label
    ITEM_TEXT_LENGTH = 76,  // of every CONFIG item text that carries a value
    COUNT_BUFFER_SIZE = 8,
    COUNT_MAX_LENGTH = 6,
};

void edit_configuration();
void show_item_value(uint8_t item);
void put_value_text(Menu* menu, uint8_t item, uint8_t offset, const char* text);
void cycle_value(uint8_t* value, uint8_t lowest, uint8_t highest);
void redraw_item(Menu* menu, uint8_t item);
// The form length entry: shows FORMSIZE and returns the accepted number.
uint16_t enter_count(uint8_t row, uint8_t column, uint16_t value);
bool parse_count(const uint8_t* text, uint16_t* value);
const char* format_count(uint32_t value);
