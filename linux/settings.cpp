/*
 * A linear, case-sensitive search by index; the first match wins.
 */
#include "linux/settings.h"

const ConfigSetting* find_setting(const std::string& name) {
    for (uint8_t i = 0; i < SETTING_COUNT; ++i)
        if (name == setting_name(i)) return &config_setting(i);
    return nullptr;
}
