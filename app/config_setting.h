// A setting of the record as the program knows it: its field, how it is
// edited, the names of its values. The rows are in app/setting_table.h.
#pragma once
#include <stdint.h>

struct ValueName {
    uint16_t value;
    const char* text;  // written at VALUE_COLUMN of the item text
};

enum : uint8_t {
    KIND_PATH_ENTRY,   // the path, typed into the PATH entry
    KIND_TOGGLE,       // a listed value becomes the other one, any other value `otherwise`
    KIND_CYCLE,        // the next listed value; after the last, or from any other value, the first
    KIND_COUNT_ENTRY,  // a number from `lowest` to 65,535, typed into an entry
    KIND_ATTRIBUTES,   // eight attribute bytes, edited in the colour screen
};

struct ConfigSetting {
    const ValueName* names;
    uint16_t otherwise;  // toggle: what a value outside the list becomes
    uint16_t lowest;     // count entry: the smallest number its prompt allows
    uint8_t kind;
    uint8_t field;  // offset in ConfigRecord
    uint8_t size;   // of the field: 1 or 2 bytes for a value
    uint8_t name_count;
    bool retrace_when_zero;  // the screen waits for the retrace exactly while the value is 0x00
    bool monochrome;         // an attribute set for the monochrome adapter
};
