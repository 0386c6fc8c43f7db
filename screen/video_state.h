// Display adapter, output position, cursor, retrace flags and attribute table.
#pragma once
#include <stdint.h>

#include "platform/video.h"

enum : uint8_t { FLAG_ON = 0xFF, FLAG_OFF = 0x00 };

struct VideoState {
    uint8_t snow_wait;
    uint8_t snow_wanted;
    uint16_t out_offset;
    uint16_t buffer_segment;
    uint8_t start_mode;
    uint16_t cursor_shape_on;
    uint16_t cursor_shape_off;
    uint8_t cursor_follows;
    uint8_t active_mode;
    uint8_t cursor_page;
    uint8_t cur_attr;
    uint8_t is_colour;
    uint8_t attr_half;
    uint8_t cur_index;
    uint8_t attr_base;
};

enum : uint8_t { ATTRIBUTE_TABLE_SIZE = 64, ATTRIBUTE_HALF_COLOUR = 32 };

struct SnowState {
    uint8_t snow_wanted;
    uint8_t is_colour;
};

struct Position {
    uint8_t row;     // 1-based
    uint8_t column;  // 1-based
};

extern VideoState video_state;
extern uint8_t attribute_table[ATTRIBUTE_TABLE_SIZE];

// Puts both back to their start-of-run values (for tests and fresh runs).
void video_state_reset();

void screen_init();
SnowState get_snow_state();
void set_snow_check(bool on);
uint8_t select_attribute(uint8_t index);
uint8_t set_attribute_base(uint8_t base);
void set_position(uint8_t row, uint8_t column);
Position get_position();
void show_cursor();
void hide_cursor();
void place_cursor();
