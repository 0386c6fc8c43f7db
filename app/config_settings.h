// The settings at run time: the rows of app/setting_table.h without their
// texts, and reading and writing a setting's field in a record.
#pragma once
#include <stdint.h>

#include "app/config_record.h"
#include "app/config_setting.h"
#include "app/setting_table.h"

// What the program keeps of the table at run time: no names, no labels.
struct SettingRows {
    ConfigSetting settings[SETTING_COUNT];  // in the record's field order
    uint8_t items[CONFIG_VALUE_ITEMS];      // CONFIG item n shows settings[items[n - 1]]
};
extern const SettingRows setting_rows;

// Setting i of the record, from 0 to SETTING_COUNT - 1.
inline const ConfigSetting& config_setting(uint8_t index) { return setting_rows.settings[index]; }
// The setting of CONFIG item n, from 1 to CONFIG_VALUE_ITEMS.
inline const ConfigSetting& config_item(uint8_t item) { return setting_rows.settings[setting_rows.items[item - 1]]; }

// The field's name, as the shell names the setting ("sort_criteria").
const char* setting_name(uint8_t index);

// A setting's bytes in a record.
inline uint8_t* setting_bytes(ConfigRecord* record, const ConfigSetting& setting) {
    return reinterpret_cast<uint8_t*>(record) + setting.field;
}
inline const uint8_t* setting_bytes(const ConfigRecord* record, const ConfigSetting& setting) {
    return reinterpret_cast<const uint8_t*>(record) + setting.field;
}
// A value's number in a record. Words are little-endian, as in memory, and
// read and written byte by byte since the fields are not aligned.
uint16_t setting_value(const ConfigRecord* record, const ConfigSetting& setting);
void set_setting_value(ConfigRecord* record, const ConfigSetting& setting, uint16_t value);
// The name of a listed value; nullptr for a value outside the setting's list.
const char* value_name(const ConfigSetting& setting, uint16_t value);
