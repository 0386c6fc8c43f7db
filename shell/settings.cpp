/*
 * Finds settings by name and words the values that fall outside a setting's list or range.
 */
#include "shell/settings.h"

#include "app/items_editor.h"
#include "platform/common/ascii.h"

bool same_ignoring_case(const std::string& a, const std::string& b) {
    // Equal lengths keep both indexes in bounds below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

// The pointer refers to the table's own entry, so the caller must not free it.
const ConfigSetting* find_setting(const std::string& name) {
    for (uint8_t i = 0; i < SETTING_COUNT; ++i)
        if (same_ignoring_case(name, setting_name(i))) return &config_setting(i);
    return nullptr;
}

std::string unlisted_value_text(const ConfigSetting& setting, uint16_t value) {
    std::string text = std::to_string(value) + " (not in the list:";
    // With the names A and B, the value 7 gives "7 (not in the list: A, B)".
    for (uint8_t i = 0; i < setting.name_count; ++i)
        text += std::string(i == 0 ? " " : ", ") + setting.names[i].text;
    return text + ")";
}

std::string below_range_text(const ConfigSetting& setting, uint16_t value) {
    // One call at a time: the text is the formatter's own buffer.
    std::string text = format_count(value);
    text += " (below the range: ";
    text += format_count(setting.lowest);
    return text + " to 65,535)";
}
