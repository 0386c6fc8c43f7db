/*
 * Matches the request by its argument count and exact, case-sensitive keyword, then fills the
 * caller's string from the tables, ending each listed setting or value with a newline.
 */
#include "shell/completion_words.h"

#include <cstring>

#include "shell/directory_option.h"
#include "shell/settings.h"

bool completion_words(int count, const char* const* request, const std::string& options, std::string* words) {
    words->clear();
    if (count == 1 && std::strcmp(request[0], "options") == 0) {
        *words = std::string(DIRECTORY_OPTION) + "\n" + options;
        return true;
    }
    if (count == 1 && std::strcmp(request[0], "settings") == 0) {
        for (uint8_t i = 0; i < SETTING_COUNT; ++i) *words += std::string(setting_name(i)) + "\n";
        return true;
    }
    if (count == 2 && std::strcmp(request[0], "values") == 0) {
        // An unknown setting name still returns true, with no words: the request itself was well
        // formed.
        if (const ConfigSetting* setting = find_setting(request[1]))
            for (uint8_t i = 0; i < setting->name_count; ++i)
                *words += std::string(setting->names[i].text) + "\n";
        return true;
    }
    return false;
}
