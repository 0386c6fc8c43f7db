// What each value item of the CONFIG menu is: the field behind it, the names
// of its values and how choosing it changes the value. One row per item.
#pragma once
#include <stdint.h>

#include "app/config_record.h"

struct ValueName {
    uint16_t value;
    const char* text;  // written at VALUE_COLUMN of the item text
};

enum : uint8_t {
    KIND_PATH_ENTRY,   // the path, typed into the PATH entry
    KIND_TOGGLE,       // a listed value becomes the other one, any other value `otherwise`
    KIND_CYCLE,        // the next listed value; after the last, or from any other value, the first
    KIND_COUNT_ENTRY,  // a number, typed into the FORMSIZE entry
};

struct ConfigItem {
    const char* label;  // how the item's text begins
    uint8_t kind;
    uint8_t field;  // offset of the value in ConfigRecord
    uint8_t size;   // of the value: 1 or 2 bytes
    const ValueName* names;
    uint8_t name_count;
    uint16_t otherwise;      // toggle: what a value outside the list becomes
    bool retrace_when_zero;  // the screen waits for the retrace exactly while the value is 0x00
};

enum : uint8_t { CONFIG_VALUE_ITEMS = 14 };

// Item n of CONFIG is config_items[n - 1]; items 15 and 16 carry no value.
extern const ConfigItem config_items[CONFIG_VALUE_ITEMS];

// An item's value in a record. Words are little-endian, as in memory, and
// read and written byte by byte since the fields are not aligned.
uint16_t item_value(const ConfigRecord* record, const ConfigItem& item);
void set_item_value(ConfigRecord* record, const ConfigItem& item, uint16_t value);
// The name of a listed value; nullptr for a value outside the item's list.
const char* value_name(const ConfigItem& item, uint16_t value);
