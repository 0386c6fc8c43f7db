#include "linux/settings.h"

#include <cstdlib>

// The name is the field's own, so the two cannot part.
#define SETTING(name, kind, mono) \
    { #name, offsetof(ConfigRecord, name), sizeof(ConfigRecord::name), kind, mono }

// clang-format off
const Setting settings[] = {
    SETTING(support_path, SETTING_ITEM, false),
    SETTING(file_capacity, SETTING_CAPACITY, false),
    SETTING(display_type, SETTING_ITEM, false),
    SETTING(flicker_free, SETTING_ITEM, false),
    SETTING(audible_error, SETTING_ITEM, false),
    SETTING(highlight_fixed, SETTING_ITEM, false),
    SETTING(keep_filespec, SETTING_ITEM, false),
    SETTING(file_display_format, SETTING_ITEM, false),
    SETTING(name_separator, SETTING_ITEM, false),
    SETTING(small_window_bypassed, SETTING_ITEM, false),
    SETTING(system_hidden_access, SETTING_ITEM, false),
    SETTING(sort_criteria, SETTING_ITEM, false),
    SETTING(sort_ascending, SETTING_ITEM, false),
    SETTING(print_handle, SETTING_ITEM, false),
    SETTING(form_length, SETTING_ITEM, false),
    SETTING(mono_attributes, SETTING_ATTRIBUTES, true),
    SETTING(colour_attributes, SETTING_ATTRIBUTES, false),
};
// clang-format on
const size_t setting_count = sizeof settings / sizeof settings[0];

#undef SETTING

const Setting* find_setting(const std::string& name) {
    for (const Setting& setting : settings)
        if (name == setting.name) return &setting;
    return nullptr;
}

const ConfigItem& setting_item(const Setting& setting) {
    for (const ConfigItem& item : config_items)
        if (item.field == setting.field) return item;
    std::abort();  // every SETTING_ITEM has its row; the tests run through them all
}
