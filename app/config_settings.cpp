/*
 * Turns the table of settings into a compact constant copy for run time, and reads, writes and
 * names the values of a setting. The copy keeps the settings plus an index that leads from a menu
 * item to its setting; rows without a label get no index entry. A compile-time check holds the
 * table against the record's size and the CONFIG menu, so the functions here test nothing
 * themselves.
 */
#include "app/config_settings.h"

#include <stddef.h>

#include "app/items_editor.h"
#include "app/setting_table.h"
#include "menu/menu_table.h"

namespace {

using setting_table::SETTINGS;

// Runs in constant evaluation, where a write past the end of items stops the build, so labelled
// rows cannot outnumber CONFIG_VALUE_ITEMS. With labels on rows 0, 2 and 3 only, items would begin
// 0, 2, 3.
constexpr SettingRows rows_of_table() {
    SettingRows rows = {};
    uint8_t item = 0;
    for (uint8_t i = 0; i < SETTING_COUNT; ++i) {
        rows.settings[i] = SETTINGS[i].setting;
        if (SETTINGS[i].label != nullptr) rows.items[item++] = i;
    }
    return rows;
}

}  // namespace

constexpr SettingRows setting_rows = rows_of_table();

const char* setting_name(uint8_t index) { return SETTINGS[index].name; }

// Meant for fields of one or two bytes; a longer one, such as the path, would yield just its first
// two bytes.
uint16_t setting_value(const ConfigRecord* record, const ConfigSetting& setting) {
    const uint8_t* at = setting_bytes(record, setting);
    return setting.size == 1 ? at[0] : static_cast<uint16_t>(at[0] | at[1] << 8);
}

void set_setting_value(ConfigRecord* record, const ConfigSetting& setting, uint16_t value) {
    uint8_t* at = setting_bytes(record, setting);
    at[0] = static_cast<uint8_t>(value);
    if (setting.size == 2) at[1] = static_cast<uint8_t>(value >> 8);
}

const char* value_name(const ConfigSetting& setting, uint16_t value) {
    for (uint8_t i = 0; i < setting.name_count; ++i)
        if (setting.names[i].value == value) return setting.names[i].text;
    return nullptr;
}

namespace {

constexpr size_t length(const char* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

constexpr bool begins_with(const char* text, const char* start) {
    for (size_t i = 0; start[i] != 0; ++i)
        if (text[i] != start[i]) return false;
    return true;
}

// The lengths must agree as well, since begins_with alone accepts an a that goes on after b.
constexpr bool same_text(const char* a, const char* b) { return length(a) == length(b) && begins_with(a, b); }

// What the editor and the command line take for granted of every row.
constexpr bool row_well_formed(const SettingTableRow& entry) {
    const ConfigSetting& s = entry.setting;
    // The last byte of the field must lie inside the record; a set of 8 bytes at offset 84 ends at
    // 92 and just passes.
    if (s.field + s.size > CONFIG_RECORD_SIZE) return false;
    for (uint8_t i = 0; i < s.name_count; ++i) {
        if (VALUE_COLUMN + length(s.names[i].text) > ITEM_TEXT_LENGTH) return false;
        if (s.size == 1 && s.names[i].value > 0xFF) return false;
    }
    switch (s.kind) {
        case KIND_TOGGLE:
            return s.name_count == 2 && s.size <= 2;
        case KIND_CYCLE:  // steps of one from the first value to the last, in a byte
            for (uint8_t i = 0; i < s.name_count; ++i)
                if (s.names[i].value != s.names[0].value + i) return false;
            return s.size == 1 && s.name_count > 0;
        case KIND_PATH_ENTRY:
            return s.field == offsetof(ConfigRecord, support_path) && s.name_count == 0;
        case KIND_COUNT_ENTRY:
            return s.size == 2 && s.name_count == 0;
        case KIND_ATTRIBUTES:
            // An attribute set has no menu item of its own; a label here would claim one.
            return s.size == ATTRIBUTE_SET_SIZE && s.name_count == 0 && entry.label == nullptr;
        default:
            return false;
    }
}

// Each row names its own field, in the record's field order, and the rows
// with a label are CONFIG's value items in their order.
constexpr bool table_sound() {
    uint8_t item = 0;
    for (uint8_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingTableRow& entry = SETTINGS[i];
        if (!row_well_formed(entry)) return false;
        // Gaps are allowed, as for the reserved bytes, but no overlap: after a one-byte field at
        // 67 the next may start at 68 or later.
        if (i > 0 && entry.setting.field < SETTINGS[i - 1].setting.field + SETTINGS[i - 1].setting.size)
            return false;
        // item moves on only for labelled rows, so after the loop it is their count and the index
        // of the entry that follows the last value item.
        if (entry.label == nullptr) continue;
        const ItemEntry& menu_item = menu_table::CONFIG_ITEMS[item++];
        if (!begins_with(menu_item.text, entry.label) || length(menu_item.text) != ITEM_TEXT_LENGTH)
            return false;
    }
    // After the value items: "Return to Main Menu" and the key help line.
    constexpr size_t menu_items = sizeof menu_table::CONFIG_ITEMS / sizeof menu_table::CONFIG_ITEMS[0];
    return item + 2 == menu_items && same_text(menu_table::CONFIG_ITEMS[item].text, "Return to Main Menu");
}
static_assert(table_sound(), "every row names its field in order, and its CONFIG item where it has one");

}  // namespace
