// --set assignments of any bytes on any record, and --show of the result: a
// refused assignment changes nothing, an accepted one changes only the bytes
// of the setting it names, what --show prints is text with no control byte,
// and, from the defaults, each line it prints given back to --set as it
// stands makes the same settings.
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/settings_input.h"
#include "platform/common/cp437.h"
#include "shell/settings.h"
#include "shell/settings_set.h"
#include "shell/settings_show.h"

namespace {

// The setting an assignment names, as the parser reads the name: blanks
// around it go.
const ConfigSetting* named(const std::string& assignment) {
    std::string name = assignment.substr(0, assignment.find('='));
    const size_t start = name.find_first_not_of(" \t");
    name.erase(0, start == std::string::npos ? name.size() : start);
    name.erase(name.find_last_not_of(" \t") + 1);
    const size_t bracket = name.find('[');
    if (bracket != std::string::npos) name.resize(bracket);
    return find_setting(name);
}

bool same_outside(const ConfigRecord& a, const ConfigRecord& b, const ConfigSetting& setting) {
    const uint8_t* x = reinterpret_cast<const uint8_t*>(&a);
    const uint8_t* y = reinterpret_cast<const uint8_t*>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if ((i < setting.field || i >= size_t{setting.field} + setting.size) && x[i] != y[i]) return false;
    return true;
}

// The same settings: the bytes after the path's NUL carry no meaning.
bool same_settings(const ConfigRecord& a, const ConfigRecord& b) {
    const ConfigSetting& path = *find_setting("support_path");
    const uint8_t length = support_path_length(&a);
    return same_outside(a, b, path) && length == support_path_length(&b) &&
           std::memcmp(a.support_path, b.support_path, length) == 0;
}

// UTF-8 text whose only control byte is the line feed ending each line.
bool plain_text(const std::string& text) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        char32_t c = 0;
        const int length = utf8_decode(at, left, &c);
        if (length == 0 || (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F)) return false;
        at += length;
        left -= static_cast<size_t>(length);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SettingsInput input = settings_input(data, size);
    if (input.assignments.size() > 64) return 0;
    ConfigRecord record = input.start;
    for (const std::string& assignment : input.assignments) {
        ConfigRecord changed = record;
        std::string reason;
        if (!apply_setting(&changed, assignment, &reason)) {
            fuzz_check(std::memcmp(&changed, &record, sizeof record) == 0,
                       "a refused assignment changes nothing");
            fuzz_check(!reason.empty() && reason.find('\n') == std::string::npos,
                       "a refusal has a one-line reason");
            continue;
        }
        const ConfigSetting* setting = named(assignment);
        fuzz_check(setting != nullptr, "only a setting's name is accepted");
        fuzz_check(same_outside(changed, record, *setting), "an assignment changes only its setting");
        record = changed;
    }

    const std::string shown = settings_text(record, AttributeSample{});
    fuzz_check(plain_text(shown), "--show prints text with no control byte");
    if (input.from_record) return 0;

    // From the defaults every value is one --set took, so --show names it,
    // and each line as it stands gives it back.
    ConfigRecord rebuilt = default_config;
    size_t lines = 0;
    for (size_t at = 0, end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1) {
        std::string line = shown.substr(at, end - at);
        fuzz_check(line.find(" = ") != std::string::npos, "each line is name = value");
        std::string reason;
        fuzz_check(apply_setting(&rebuilt, line, &reason), "--set takes back what --show prints");
        ++lines;
    }
    fuzz_check(lines == SETTING_COUNT, "--show prints every setting");
    fuzz_check(same_settings(rebuilt, record), "what --show prints sets the same settings");
    return 0;
}
