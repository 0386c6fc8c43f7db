/*
 * Turns a record into text by walking the settings table in order: value_text picks the form by
 * the setting's kind, and item settings branch again on the item's kind. The record is only read.
 * The terminal matters to attribute sets alone, where it decides whether samples follow the bytes.
 */
#include "linux/settings_show.h"

#include <cstdio>

#include "app/items_editor.h"
#include "linux/cp437_text.h"
#include "linux/settings.h"

namespace {

std::string listed_value(const ConfigItem& item, uint16_t value) {
    if (const char* name = value_name(item, value)) return name;
    // A value without a name still prints, as its number and the names the item does have: 7 with
    // the names a and b gives "7 (not in the list: a, b)".
    std::string text = std::to_string(value) + " (not in the list:";
    for (uint8_t i = 0; i < item.name_count; ++i)
        text += std::string(i == 0 ? " " : ", ") + item.names[i].text;
    return text + ")";
}

std::string item_text(const ConfigRecord& record, const ConfigItem& item) {
    const uint16_t value = item_value(&record, item);
    switch (item.kind) {
        case KIND_PATH_ENTRY:
            return utf8_from_cp437(record.support_path, support_path_length(&record));
        case KIND_COUNT_ENTRY:
            return format_count(value);
        default:
            return listed_value(item, value);
    }
}

std::string attributes_text(const uint8_t* bytes, const Setting& setting, const SampleTerminal& terminal) {
    std::string text;
    for (int i = 0; i < ATTRIBUTE_SET_SIZE; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        if (i > 0) text += ' ';
        text += hex;
        const std::string sample = attribute_sample(terminal, bytes[i], setting.monochrome);
        // Without colour the sample is empty, and its space is left out too.
        if (!sample.empty()) text += " " + sample;
    }
    return text;
}

std::string value_text(const ConfigRecord& record, const Setting& setting, const SampleTerminal& terminal) {
    const uint8_t* bytes = setting_bytes(&record, setting);
    switch (setting.kind) {
        case SETTING_ITEM:
            return item_text(record, setting_item(setting));
        case SETTING_CAPACITY:
            // Low byte first: the bytes 2C 01 are 300.
            return format_count(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
        case SETTING_ATTRIBUTES:
            return attributes_text(bytes, setting, terminal);
    }
    return "";
}

}  // namespace

std::string settings_text(const ConfigRecord& record, const SampleTerminal& terminal) {
    std::string text;
    for (size_t i = 0; i < setting_count; ++i)
        text += std::string(settings[i].name) + " = " + value_text(record, settings[i], terminal) + "\n";
    return text;
}
