/*
 * Writes a record as text, one "name = value" line for each setting in index order. settings_text
 * walks the settings, and value_text chooses the form by kind. The sample function is handed down
 * but used for attribute sets alone. Values outside the list or below the range get special texts,
 * which --set can read back.
 */
#include "shell/settings_show.h"

#include <cstdio>

#include "app/config_settings.h"
#include "app/items_editor.h"
#include "shell/cp437_text.h"
#include "shell/settings.h"

namespace {

std::string listed_value(const ConfigSetting& setting, uint16_t value) {
    if (const char* name = value_name(setting, value)) return name;
    return unlisted_value_text(setting, value);
}

std::string attributes_text(const uint8_t* bytes, const ConfigSetting& setting,
                            const AttributeSample& sample) {
    std::string text;
    for (int i = 0; i < ATTRIBUTE_SET_SIZE; ++i) {
        // Two digits and the closing NUL take three of the four characters.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        if (i > 0) text += ' ';
        text += hex;
        // The test is needed because calling an empty std::function throws.
        const std::string shown = sample ? sample(bytes[i], setting.monochrome) : "";
        if (!shown.empty()) text += " " + shown;
    }
    return text;
}

std::string value_text(const ConfigRecord& record, const ConfigSetting& setting,
                       const AttributeSample& sample) {
    switch (setting.kind) {
        case KIND_PATH_ENTRY:
            return locale_from_cp437(record.support_path, support_path_length(&record));
        case KIND_COUNT_ENTRY: {
            const uint16_t count = setting_value(&record, setting);
            // A count equal to the lowest is in range and prints as a plain number.
            return count < setting.lowest ? below_range_text(setting, count) : format_count(count);
        }
        case KIND_ATTRIBUTES:
            return attributes_text(setting_bytes(&record, setting), setting, sample);
        default:
            return listed_value(setting, setting_value(&record, setting));
    }
}

}  // namespace

std::string settings_text(const ConfigRecord& record, const AttributeSample& sample) {
    std::string text;
    for (uint8_t i = 0; i < SETTING_COUNT; ++i)
        text += std::string(setting_name(i)) + " = " + value_text(record, config_setting(i), sample) + "\n";
    return text;
}
