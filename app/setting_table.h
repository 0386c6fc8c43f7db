// The settings as readable data, one row each in the record's field order:
// the field (its name is the one the shell uses), the label of its CONFIG
// item, how it is edited and the names of its values. Adding a setting is a
// row here and its item in the menu resource. The program keeps only the
// ConfigSetting part at run time (app/config_settings.h).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "app/config_record.h"
#include "app/config_setting.h"

struct SettingTableRow {
    const char* name;   // the field's name
    const char* label;  // how its CONFIG item text begins; nullptr for a setting with no item
    ConfigSetting setting;
};

namespace setting_table {

inline constexpr ValueName DISPLAY_TYPES[] = {{0x20, "RGB/MONOCHROME"}, {0x00, "COMPOSITE"}};
inline constexpr ValueName YES_NO[] = {{0xFF, "YES"}, {0x00, "NO"}};
inline constexpr ValueName ON_OFF[] = {{0xFF, "ON"}, {0x00, "OFF"}};
inline constexpr ValueName HIGHLIGHT_BARS[] = {{0x00, "SCROLLING"}, {0xFF, "FIXED"}};
inline constexpr ValueName FILE_FORMATS[] = {{0, "THREE COLUMNS"}, {1, "TWO COLUMNS"}, {2, "ONE COLUMN"}};
inline constexpr ValueName SEPARATORS[] = {{0x20, "\" \""}, {0x2E, "\".\""}};
inline constexpr ValueName WINDOW_ACCESS[] = {{0x00, "SELECTABLE"}, {0xFF, "BYPASSED"}};
inline constexpr ValueName SORT_CRITERIA[] = {
    {0, "NAME"}, {1, "EXTENSION"}, {2, "DATE"}, {3, "SIZE"}, {4, "UNSORTED"}};
inline constexpr ValueName SORT_ORDERS[] = {{0xFF, "ASCENDING"}, {0x00, "DESCENDING"}};
inline constexpr ValueName PRINT_HANDLES[] = {{1, "STANDARD OUTPUT"}, {4, "PRINTER"}};

// The field's name, offset and size, so that the three cannot part.
#define SETTING_FIELD(field) #field, offsetof(ConfigRecord, field), sizeof(ConfigRecord::field)

constexpr SettingTableRow row(const char* name, size_t field, size_t size, const char* label, uint8_t kind) {
    SettingTableRow entry = {name, label, {}};
    entry.setting.kind = kind;
    entry.setting.field = static_cast<uint8_t>(field);
    entry.setting.size = static_cast<uint8_t>(size);
    return entry;
}

template <size_t N>
constexpr SettingTableRow listed(const char* name, size_t field, size_t size, const char* label, uint8_t kind,
                                 const ValueName (&names)[N]) {
    SettingTableRow entry = row(name, field, size, label, kind);
    entry.setting.names = names;
    entry.setting.name_count = static_cast<uint8_t>(N);
    return entry;
}

template <size_t N>
constexpr SettingTableRow toggle(const char* name, size_t field, size_t size, const char* label,
                                 const ValueName (&names)[N], uint16_t otherwise,
                                 bool retrace_when_zero = false) {
    SettingTableRow entry = listed(name, field, size, label, KIND_TOGGLE, names);
    entry.setting.otherwise = otherwise;
    entry.setting.retrace_when_zero = retrace_when_zero;
    return entry;
}

template <size_t N>
constexpr SettingTableRow cycle(const char* name, size_t field, size_t size, const char* label,
                                const ValueName (&names)[N]) {
    return listed(name, field, size, label, KIND_CYCLE, names);
}

constexpr SettingTableRow count(const char* name, size_t field, size_t size, const char* label,
                                uint16_t lowest) {
    SettingTableRow entry = row(name, field, size, label, KIND_COUNT_ENTRY);
    entry.setting.lowest = lowest;
    return entry;
}

constexpr SettingTableRow attributes(const char* name, size_t field, size_t size, bool monochrome) {
    SettingTableRow entry = row(name, field, size, nullptr, KIND_ATTRIBUTES);
    entry.setting.monochrome = monochrome;
    return entry;
}

constexpr bool RETRACE = true;
constexpr bool MONOCHROME = true;
constexpr const char* NO_ITEM = nullptr;

// clang-format off
inline constexpr SettingTableRow SETTINGS[] = {
    row(SETTING_FIELD(support_path), "Pelko Path", KIND_PATH_ENTRY),
    // Its FILES prompt, "(100 to 65,535)", is never shown.
    count(SETTING_FIELD(file_capacity), NO_ITEM, 100),
    toggle(SETTING_FIELD(display_type), "Display Type", DISPLAY_TYPES, 0x00),
    toggle(SETTING_FIELD(flicker_free), "Display is \"flicker free\"", YES_NO, 0x00, RETRACE),
    toggle(SETTING_FIELD(audible_error), "Audible Error Indicator", ON_OFF, 0x00),
    toggle(SETTING_FIELD(highlight_fixed), "Directory Display Highlight Bar", HIGHLIGHT_BARS, 0x00),
    toggle(SETTING_FIELD(keep_filespec), "Keep Filespec", YES_NO, 0x00),
    cycle(SETTING_FIELD(file_display_format), "File Display Format", FILE_FORMATS),
    toggle(SETTING_FIELD(name_separator), "Filename Separator", SEPARATORS, 0x20),
    toggle(SETTING_FIELD(small_window_bypassed), "Small File Window Access", WINDOW_ACCESS, 0x00),
    toggle(SETTING_FIELD(system_hidden_access), "System and Hidden File Access", YES_NO, 0x00),
    cycle(SETTING_FIELD(sort_criteria), "Sort Criteria", SORT_CRITERIA),
    toggle(SETTING_FIELD(sort_ascending), "Sort Order", SORT_ORDERS, 0x00),
    toggle(SETTING_FIELD(print_handle), "Printer Redirection", PRINT_HANDLES, 1),
    count(SETTING_FIELD(form_length), "Print Form Length", 0),
    attributes(SETTING_FIELD(mono_attributes), MONOCHROME),
    attributes(SETTING_FIELD(colour_attributes), !MONOCHROME),
};
// clang-format on

#undef SETTING_FIELD

constexpr uint8_t count_items() {
    uint8_t items = 0;
    for (const SettingTableRow& entry : SETTINGS) items += entry.label != nullptr;
    return items;
}

}  // namespace setting_table

inline constexpr uint8_t SETTING_COUNT = sizeof setting_table::SETTINGS / sizeof setting_table::SETTINGS[0];
// CONFIG's items 1 to CONFIG_VALUE_ITEMS carry a value; the two after them do not.
inline constexpr uint8_t CONFIG_VALUE_ITEMS = setting_table::count_items();
