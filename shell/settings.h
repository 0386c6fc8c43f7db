// The settings as the shell names them: the record's own field names, in
// its field order (app/setting_table.h).
#pragma once
#include <string>

#include "app/config_settings.h"

// Whether two texts are the same but for the case of ASCII letters.
bool same_ignoring_case(const std::string& a, const std::string& b);
// The setting of that name, in any letter case, or nullptr.
const ConfigSetting* find_setting(const std::string& name);
// A value outside the setting's list as --show writes it: its number, with
// the list.
std::string unlisted_value_text(const ConfigSetting& setting, uint16_t value);
// A count below the setting's range (a file capacity under 100) as --show
// writes it: the number, with the range.
std::string below_range_text(const ConfigSetting& setting, uint16_t value);
