// The settings of the record as the shell names them: the record's own field
// names, in its field order. Most are items of the CONFIG menu and follow
// their row of config_items; file_capacity and the two attribute sets have
// no item.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "app/config_items.h"
#include "app/config_record.h"

enum SettingKind : uint8_t {
    SETTING_ITEM,        // as its CONFIG item: the path, a toggle, a cycle or the form length
    SETTING_CAPACITY,    // file_capacity: a count from FILE_CAPACITY_LOWEST to 65,535
    SETTING_ATTRIBUTES,  // eight attribute bytes
};

// The range the FILES prompt states for the capacity: "100 to 65,535".
enum : uint16_t { FILE_CAPACITY_LOWEST = 100 };

struct Setting {
    const char* name;
    uint8_t field;  // offset in ConfigRecord
    uint8_t size;
    SettingKind kind;
    bool monochrome;  // an attribute set for the monochrome adapter
};

extern const Setting settings[];
extern const size_t setting_count;

// The setting of that exact name, or nullptr.
const Setting* find_setting(const std::string& name);
// The CONFIG item behind a SETTING_ITEM.
const ConfigItem& setting_item(const Setting& setting);

// The setting's bytes within a record.
inline const uint8_t* setting_bytes(const ConfigRecord* record, const Setting& setting) {
    return reinterpret_cast<const uint8_t*>(record) + setting.field;
}
inline uint8_t* setting_bytes(ConfigRecord* record, const Setting& setting) {
    return reinterpret_cast<uint8_t*>(record) + setting.field;
}
