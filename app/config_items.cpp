/*
 * Describes the value items of the CONFIG menu as constant rows and gives generic access to the
 * fields behind them. A row ties a label to a byte range of ConfigRecord and, where it has one, to
 * a list of named values, so one pair of get and set functions serves them all. Small constexpr
 * builders fill the rows, and a compile-time pass then checks them against the menu texts by
 * index, so a row that does not match its menu item stops the build.
 */
#include "app/config_items.h"

#include <stddef.h>

#include "app/config_record.h"
#include "app/items_editor.h"
#include "menu/menu_table.h"

namespace {

// In a list used by a cycle the order is the order of the steps; in a toggle's list the two places
// are interchangeable.
constexpr ValueName DISPLAY_TYPES[] = {{0x20, "RGB/MONOCHROME"}, {0x00, "COMPOSITE"}};
constexpr ValueName YES_NO[] = {{0xFF, "YES"}, {0x00, "NO"}};
constexpr ValueName ON_OFF[] = {{0xFF, "ON"}, {0x00, "OFF"}};
constexpr ValueName HIGHLIGHT_BARS[] = {{0x00, "SCROLLING"}, {0xFF, "FIXED"}};
constexpr ValueName FILE_FORMATS[] = {{0, "THREE COLUMNS"}, {1, "TWO COLUMNS"}, {2, "ONE COLUMN"}};
constexpr ValueName SEPARATORS[] = {{0x20, "\" \""}, {0x2E, "\".\""}};
constexpr ValueName WINDOW_ACCESS[] = {{0x00, "SELECTABLE"}, {0xFF, "BYPASSED"}};
constexpr ValueName SORT_CRITERIA[] = {
    {0, "NAME"}, {1, "EXTENSION"}, {2, "DATE"}, {3, "SIZE"}, {4, "UNSORTED"}};
constexpr ValueName SORT_ORDERS[] = {{0xFF, "ASCENDING"}, {0x00, "DESCENDING"}};
constexpr ValueName PRINT_HANDLES[] = {{1, "STANDARD OUTPUT"}, {4, "PRINTER"}};

// Expands to two arguments, the offset and the size: FIELD(form_length) passes 71, 2.
#define FIELD(name) offsetof(ConfigRecord, name), sizeof(ConfigRecord::name)

// Base of every row: no names and zero for the toggle's settings, which the builders below fill in
// where they apply. The narrowing casts lose nothing because the record is 92 bytes long.
constexpr ConfigItem entry(const char* label, uint8_t kind, size_t field, size_t size) {
    return {label, kind, static_cast<uint8_t>(field), static_cast<uint8_t>(size), nullptr, 0, 0, false};
}

// N comes from the array itself, so a list and its count cannot disagree.
template <size_t N>
constexpr ConfigItem listed(const char* label, uint8_t kind, size_t field, size_t size,
                            const ValueName (&names)[N]) {
    ConfigItem item = entry(label, kind, field, size);
    item.names = names;
    item.name_count = static_cast<uint8_t>(N);
    return item;
}

// otherwise has no default, so each toggle has to say what an unlisted value turns into.
template <size_t N>
constexpr ConfigItem toggle(const char* label, size_t field, size_t size, const ValueName (&names)[N],
                            uint16_t otherwise, bool retrace_when_zero = false) {
    ConfigItem item = listed(label, KIND_TOGGLE, field, size, names);
    item.otherwise = otherwise;
    item.retrace_when_zero = retrace_when_zero;
    return item;
}

template <size_t N>
constexpr ConfigItem cycle(const char* label, size_t field, size_t size, const ValueName (&names)[N]) {
    return listed(label, KIND_CYCLE, field, size, names);
}

constexpr bool RETRACE = true;

}  // namespace

// clang-format off
constexpr ConfigItem config_items[CONFIG_VALUE_ITEMS] = {
    entry("Pelko Path", KIND_PATH_ENTRY, FIELD(support_path)),
    toggle("Display Type", FIELD(display_type), DISPLAY_TYPES, 0x00),
    toggle("Display is \"flicker free\"", FIELD(flicker_free), YES_NO, 0x00, RETRACE),
    toggle("Audible Error Indicator", FIELD(audible_error), ON_OFF, 0x00),
    toggle("Directory Display Highlight Bar", FIELD(highlight_fixed), HIGHLIGHT_BARS, 0x00),
    toggle("Keep Filespec", FIELD(keep_filespec), YES_NO, 0x00),
    cycle("File Display Format", FIELD(file_display_format), FILE_FORMATS),
    toggle("Filename Separator", FIELD(name_separator), SEPARATORS, 0x20),
    toggle("Small File Window Access", FIELD(small_window_bypassed), WINDOW_ACCESS, 0x00),
    toggle("System and Hidden File Access", FIELD(system_hidden_access), YES_NO, 0x00),
    cycle("Sort Criteria", FIELD(sort_criteria), SORT_CRITERIA),
    toggle("Sort Order", FIELD(sort_ascending), SORT_ORDERS, 0x00),
    toggle("Printer Redirection", FIELD(print_handle), PRINT_HANDLES, 1),
    entry("Print Form Length", KIND_COUNT_ENTRY, FIELD(form_length)),
};
// clang-format on

#undef FIELD

// Goes by size alone: a form_length of 300 is stored as 0x2C, 0x01 and comes back as 0x2C | 0x100.
// For a one-byte item the byte after it is left out, since it belongs to the next field.
uint16_t item_value(const ConfigRecord* record, const ConfigItem& item) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(record) + item.field;
    return item.size == 1 ? at[0] : static_cast<uint16_t>(at[0] | at[1] << 8);
}

void set_item_value(ConfigRecord* record, const ConfigItem& item, uint16_t value) {
    uint8_t* at = reinterpret_cast<uint8_t*>(record) + item.field;
    // A one-byte field keeps only the low byte of value.
    at[0] = static_cast<uint8_t>(value);
    if (item.size == 2) at[1] = static_cast<uint8_t>(value >> 8);
}

const char* value_name(const ConfigItem& item, uint16_t value) {
    for (uint8_t i = 0; i < item.name_count; ++i)
        if (item.names[i].value == value) return item.names[i].text;
    return nullptr;
}

namespace {

constexpr size_t length(const char* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// A text shorter than start fails at its own NUL, so nothing past its end is read.
constexpr bool begins_with(const char* text, const char* start) {
    for (size_t i = 0; start[i] != 0; ++i)
        if (text[i] != start[i]) return false;
    return true;
}

// What the editor takes for granted of every row.
constexpr bool row_sound(const ConfigItem& item, const ItemSpec& menu_item) {
    if (!begins_with(menu_item.text, item.label) || length(menu_item.text) != ITEM_TEXT_LENGTH) return false;
    if (item.field + item.size > CONFIG_RECORD_SIZE) return false;
    for (uint8_t i = 0; i < item.name_count; ++i) {
        if (VALUE_COLUMN + length(item.names[i].text) > ITEM_TEXT_LENGTH) return false;
        // A larger number could never be read back from a one-byte field, so its name would never
        // match.
        if (item.size == 1 && item.names[i].value > 0xFF) return false;
    }
    switch (item.kind) {
        case KIND_TOGGLE:
            return item.name_count == 2;
        case KIND_CYCLE:  // steps of one from the first value to the last, in a byte
            // With 0, 1, 2 each value equals the first plus its index; a list of 0, 2 fails at i =
            // 1.
            for (uint8_t i = 0; i < item.name_count; ++i)
                if (item.names[i].value != item.names[0].value + i) return false;
            return item.size == 1 && item.name_count > 0;
        case KIND_PATH_ENTRY:
            return item.field == offsetof(ConfigRecord, support_path) && item.name_count == 0;
        case KIND_COUNT_ENTRY:
            return item.size == 2 && item.name_count == 0;
        default:
            return false;
    }
}

constexpr bool rows_sound() {
    // Row i is held against menu entry i, so swapping two rows here without swapping them in the
    // menu fails on the label.
    for (uint8_t i = 0; i < CONFIG_VALUE_ITEMS; ++i)
        if (!row_sound(config_items[i], menu_table::CONFIG_ITEMS[i])) return false;
    return true;
}
static_assert(rows_sound(), "every row matches its CONFIG item and the editor's rules");

}  // namespace
