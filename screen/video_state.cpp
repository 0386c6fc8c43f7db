#include "screen/video_state.h"

#include "platform/video.h"

namespace {

constexpr VideoState start_state = {
    FLAG_ON,           // snow_wait
    FLAG_ON,           // snow_wanted
    0,                 // out_offset
    SEGMENT_MONO,      // buffer_segment
    0xFF,              // start_mode
    CURSOR_SHAPE_ON,   // cursor_shape_on
    CURSOR_SHAPE_OFF,  // cursor_shape_off
    FLAG_ON,           // cursor_follows
    MODE_CO80,         // active_mode
    0,                 // cursor_page
    0x0E,              // cur_attr
    FLAG_OFF,          // is_colour
    0,                 // attr_half
    0,                 // cur_index
    0,                 // attr_base
};

// Both halves end in a monochrome group: the colour half's last group keeps it.
#define MONO_GROUP 0x0F, 0x07, 0x70, 0x8F
#define COLOUR_GROUP 0x0E, 0x03, 0x70, 0x8E
#define START_TABLE                                                                                       \
    MONO_GROUP, MONO_GROUP, MONO_GROUP, MONO_GROUP, MONO_GROUP, MONO_GROUP, MONO_GROUP, MONO_GROUP,       \
        COLOUR_GROUP, COLOUR_GROUP, COLOUR_GROUP, COLOUR_GROUP, COLOUR_GROUP, COLOUR_GROUP, COLOUR_GROUP, \
        MONO_GROUP

constexpr uint8_t start_table[ATTRIBUTE_TABLE_SIZE] = {START_TABLE};

}  // namespace

// Constant-initialised, so the 16-bit image starts with these values and needs no start-up code.
VideoState video_state = start_state;
uint8_t attribute_table[ATTRIBUTE_TABLE_SIZE] = {START_TABLE};

#undef START_TABLE
#undef COLOUR_GROUP
#undef MONO_GROUP

void video_state_reset() {
    video_state = start_state;
    for (uint8_t i = 0; i < ATTRIBUTE_TABLE_SIZE; ++i) attribute_table[i] = start_table[i];
}

void screen_init() {
    VideoState& v = video_state;
    v.start_mode = bios_get_video_mode();
    if (v.start_mode == MODE_MONO) {
        v.buffer_segment = SEGMENT_MONO;
        v.is_colour = FLAG_OFF;
        v.active_mode = MODE_MONO;
    } else {
        v.buffer_segment = SEGMENT_COLOUR;
        v.is_colour = FLAG_ON;
        bool text80 = v.start_mode == MODE_BW80 || v.start_mode == MODE_CO80;
        v.active_mode = text80 ? v.start_mode : static_cast<uint8_t>(MODE_CO80);
    }
    v.attr_half = v.is_colour ? ATTRIBUTE_HALF_COLOUR : 0;
    v.snow_wait = FLAG_OFF;
    if (v.is_colour) {
        v.snow_wait = v.snow_wanted;
        if (v.active_mode != v.start_mode) bios_set_video_mode(v.active_mode);
    }
    bios_select_page(0);
}

SnowState get_snow_state() { return SnowState{video_state.snow_wanted, video_state.is_colour}; }

// Remembered on a monochrome adapter, but only a CGA needs the wait.
void set_snow_check(bool on) {
    video_state.snow_wanted = on ? FLAG_ON : FLAG_OFF;
    if (video_state.is_colour) video_state.snow_wait = video_state.snow_wanted;
}

uint8_t select_attribute(uint8_t index) {
    uint8_t previous = video_state.cur_index;
    // Callers stay below 64; the mask only keeps a stray index inside the table.
    uint8_t entry = static_cast<uint8_t>((video_state.attr_half + video_state.attr_base + index) &
                                         (ATTRIBUTE_TABLE_SIZE - 1));
    video_state.cur_attr = attribute_table[entry];
    video_state.cur_index = index;
    return previous;
}

uint8_t set_attribute_base(uint8_t base) {
    uint8_t previous = video_state.attr_base;
    video_state.attr_base = base;
    return previous;
}

// Unchecked on purpose: a column past 80 runs on into the next rows, a row
// past 25 lands at 4000 or beyond, where the writers drop everything.
void set_position(uint8_t row, uint8_t column) {
    uint8_t row0 = static_cast<uint8_t>(row - 1);
    uint8_t column0 = static_cast<uint8_t>(column - 1);
    if (video_state.cursor_follows) bios_set_cursor_position(video_state.cursor_page, row0, column0);
    uint16_t cell = static_cast<uint16_t>((row - 1) * SCREEN_COLUMNS + (column - 1));
    video_state.out_offset = static_cast<uint16_t>(cell * 2);
}

Position get_position() {
    uint16_t cell = static_cast<uint16_t>(video_state.out_offset / 2);
    return Position{static_cast<uint8_t>(cell / SCREEN_COLUMNS + 1),
                    static_cast<uint8_t>(cell % SCREEN_COLUMNS + 1)};
}

void place_cursor() {
    uint16_t cell = static_cast<uint16_t>(video_state.out_offset / 2);
    bios_set_cursor_position(video_state.cursor_page, static_cast<uint8_t>(cell / SCREEN_COLUMNS),
                             static_cast<uint8_t>(cell % SCREEN_COLUMNS));
}

void show_cursor() {
    place_cursor();
    video_state.cursor_follows = FLAG_ON;
    bios_set_cursor_shape(video_state.cursor_shape_on);
}

void hide_cursor() {
    bios_set_cursor_shape(video_state.cursor_shape_off);
    video_state.cursor_follows = FLAG_OFF;
}
