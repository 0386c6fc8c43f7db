// The settings as the shell names them: the record's own field names, in
// its field order (app/setting_table.h).
#pragma once
#include <string>

#include "app/config_settings.h"

// The setting of that exact name, or nullptr.
const ConfigSetting* find_setting(const std::string& name);
