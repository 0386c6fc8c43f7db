// The settings a fresh copy of the file manager ships with.
#include "app/config_record.h"

const ConfigRecord default_config = {
    CONFIG_MAGIC,
    CONFIG_VERSION,
    {'C', ':', '\\', 'P', 'E', 'L', 'K', 'O', 0,   ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
     ' ', ' ', ' ',  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
     ' ', ' ', ' ',  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    2500,  // file_capacity
    0x01,  // reserved1
    0x20,  // display_type: RGB/MONOCHROME
    0xFF,  // flicker_free
    0xFF,  // audible_error
    0x00,  // highlight_fixed: scrolling
    0x00,  // keep_filespec
    0,     // file_display_format: three columns
    0x2E,  // name_separator
    0x00,  // small_window_bypassed: selectable
    0x00,  // system_hidden_access
    0,     // sort_criteria: name
    0xFF,  // sort_ascending
    4,     // print_handle: printer
    55,    // form_length
    {0, 0, 0},
    {0x0F, 0x07, 0x70, 0x8F, 0x0F, 0x07, 0x70, 0x8F},
    {0x0E, 0x03, 0x70, 0x8E, 0x0F, 0x03, 0x70, 0x8E},
};
