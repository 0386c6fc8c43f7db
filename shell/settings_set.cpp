/*
 * Applies one NAME=VALUE text to a configuration record. apply_setting splits the text at its
 * first equals sign, finds the setting and passes the value to the setter for its kind. Each
 * setter parses into local variables and writes to the record as its last step, so a refused value
 * leaves the record unchanged. The list and count parsers also take back the texts that --show
 * gives for values outside the list or below the range, which lets a printed line restore such a
 * value.
 */
#include "shell/settings_set.h"

#include <cstring>

#include "app/items_editor.h"
#include "platform/common/ascii.h"
#include "shell/cp437_text.h"
#include "shell/echoed.h"
#include "shell/settings.h"
#include "shell/settings_show.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// Text of blanks alone ends with start equal to end and gives an empty string.
std::string trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    return text.substr(start, end - start);
}

// Gives 0 to 15, or -1 for a character that is no digit. A decimal caller must refuse 10 to 15
// itself.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = ascii_upper(c);
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Decimal digits, or 0x and hexadecimal ones; at most 65,535.
bool parse_number(const std::string& text, uint16_t* value) {
    // The size test keeps a bare "0x" out of the hexadecimal branch, where no digits would be left
    // and it would count as 0. Read as decimal, it is refused at the x.
    const bool hex = text.size() > 2 && text[0] == '0' && ascii_upper(text[1]) == 'X';
    const int radix = hex ? 16 : 10;
    if (text.empty()) return false;
    uint32_t number = 0;
    for (size_t i = hex ? 2 : 0; i < text.size(); ++i) {
        const int digit = hex_digit(text[i]);
        if (digit < 0 || digit >= radix) return false;
        number = number * radix + static_cast<uint32_t>(digit);
        // Tested after each digit, so the number is at most 65,535 before the next multiplication.
        // The largest possible result, 65,535 * 16 + 15 = 1,048,575, fits in 32 bits.
        if (number > 0xFFFF) return false;
    }
    *value = static_cast<uint16_t>(number);
    return true;
}

// The result is false in every case, so a setter can give its reason and fail in one return
// statement.
bool refused(std::string* reason, const std::string& name, const std::string& why) {
    *reason = name + ": " + why;
    return false;
}

// A number outside the list only in the very form --show writes it, so
// that what it prints can be given back; it must fit the field.
bool unlisted_value(const ConfigSetting& setting, const std::string& text, uint16_t* value) {
    const size_t note = text.find(" (");
    uint16_t number = 0;
    if (note == std::string::npos || !parse_number(text.substr(0, note), &number)) return false;
    // A one-byte field ends at 255, so 256 is refused here rather than cut to fit.
    if (setting.size == 1 && number > 0xFF) return false;
    // The text is built again from the number and compared whole, so both the note and the
    // spelling of the number must match, letter case aside.
    if (!same_ignoring_case(text, unlisted_value_text(setting, number))) return false;
    *value = number;
    return true;
}

// A word of the list, the same without its double quotes, or a listed number.
bool listed_value(const ConfigSetting& setting, const std::string& text, uint16_t* value) {
    // Words are tried before numbers, so a word made of digits means its own value and not the
    // number it spells.
    for (uint8_t i = 0; i < setting.name_count; ++i) {
        const std::string word = setting.names[i].text;
        // The size test keeps a lone quote mark from counting as both the opening and the closing
        // one, which would make the length size() - 2 wrap around.
        const bool in_quotes = word.size() >= 2 && word.front() == '"' && word.back() == '"';
        if (same_ignoring_case(text, word) ||
            (in_quotes && same_ignoring_case(text, word.substr(1, word.size() - 2)))) {
            *value = setting.names[i].value;
            return true;
        }
    }
    // parse_number may leave an unlisted number in *value even when the result is false, so a
    // caller may use *value only after true.
    return (parse_number(text, value) && value_name(setting, *value) != nullptr) ||
           unlisted_value(setting, text, value);
}

// Both lists run in the same order, so the first number belongs to the first word: words A and B
// with values 0 and 255 give "A, B (or 0, 255)".
std::string choices(const ConfigSetting& setting) {
    std::string words, numbers;
    for (uint8_t i = 0; i < setting.name_count; ++i) {
        words += std::string(i == 0 ? "" : ", ") + setting.names[i].text;
        numbers += std::string(i == 0 ? "" : ", ") + std::to_string(setting.names[i].value);
    }
    return words + " (or " + numbers + ")";
}

// As the entry field takes a number: commas and blanks ignored, 0 to 65,535.
bool parse_count_text(const std::string& text, uint16_t* value) {
    return parse_count(reinterpret_cast<const uint8_t*>(text.c_str()), value);
}

bool set_path(ConfigRecord* record, const std::string& name, const std::string& text, std::string* reason) {
    std::string path, bad;
    if (!cp437_from_locale(text.c_str(), SUPPORT_PATH_MAX + 1, &path, &bad))
        return refused(reason, name, bad + " has no code page 437 form");
    if (path.size() > SUPPORT_PATH_MAX)
        return refused(reason, name,
                       "the path has more than " + std::to_string(SUPPORT_PATH_MAX) + " characters");
    // The path it holds already: the bytes after its end stay as they are.
    if (path == std::string(reinterpret_cast<const char*>(record->support_path), support_path_length(record)))
        return true;
    // The call cuts at 50 characters and fills the rest of the field with NUL, so a longer path
    // has to be refused before it and an unchanged one must not reach it.
    store_support_path(record, path.c_str());
    return true;
}

// A count below the range only in the very form --show writes it.
bool below_range(const ConfigSetting& setting, const std::string& text, uint16_t* value) {
    const size_t note = text.find(" (");
    uint16_t number = 0;
    if (note == std::string::npos || !parse_count_text(text.substr(0, note), &number)) return false;
    // With a lowest value of 100, a bare "50" has failed above for want of a note; "50" with its
    // exact note passes here.
    if (number >= setting.lowest || !same_ignoring_case(text, below_range_text(setting, number)))
        return false;
    *value = number;
    return true;
}

bool set_count(ConfigRecord* record, const ConfigSetting& setting, const std::string& name,
               const std::string& text, std::string* reason) {
    uint16_t value = 0;
    // Tried first, because the plain parse below refuses every number under the lowest.
    if (below_range(setting, text, &value)) {
        set_setting_value(record, setting, value);
        return true;
    }
    if (!parse_count_text(text, &value) || value < setting.lowest)
        return refused(reason, name,
                       quoted(text) + " is not a number from " + format_count(setting.lowest) + " to 65,535");
    set_setting_value(record, setting, value);
    return true;
}

// The text as it stands first: a blank is one of the separators.
bool set_listed(ConfigRecord* record, const ConfigSetting& setting, const std::string& name,
                const std::string& text, std::string* reason) {
    uint16_t value = 0;
    // The second try accepts a word or number that merely has blanks around it.
    if (!listed_value(setting, text, &value) && !listed_value(setting, trimmed(text), &value))
        return refused(reason, name, quoted(text) + " is not one of " + choices(setting));
    set_setting_value(record, setting, value);
    return true;
}

// One or two hexadecimal digits.
bool parse_hex_byte(const std::string& text, uint8_t* byte) {
    // Two digits at most keep the value within 255; a form such as "0x0E" is too long and is
    // refused.
    if (text.empty() || text.size() > 2) return false;
    int value = 0;
    for (char c : text) {
        const int digit = hex_digit(c);
        if (digit < 0) return false;
        // For "0E" the value goes from 0 to 0 * 16 + 14 = 14.
        value = value * 16 + digit;
    }
    *byte = static_cast<uint8_t>(value);
    return true;
}

bool set_attributes(ConfigRecord* record, const ConfigSetting& setting, const std::string& name,
                    const std::string& text, std::string* reason) {
    // The bytes gather here until the whole text has been checked, so an error in the last one
    // does not leave a half-changed set.
    uint8_t bytes[ATTRIBUTE_SET_SIZE];
    size_t count = 0;
    size_t at = 0;
    bool after_byte = false;
    while (at < text.size()) {
        // Runs of blanks and commas count as one separator. A tab is not among them: between two
        // bytes it becomes part of the token and is refused.
        if (text[at] == ' ' || text[at] == ',') {
            ++at;
            continue;
        }
        const size_t end = text.find_first_of(" ,", at);
        const std::string token = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end;
        // The sample --show puts after a byte on a colour terminal.
        if (after_byte && same_ignoring_case(token, ATTRIBUTE_SAMPLE)) {
            // Cleared so that a byte takes at most one sample. A second sample in a row, or one
            // before the first byte, is parsed as a byte and refused.
            after_byte = false;
            continue;
        }
        after_byte = true;
        uint8_t byte = 0;
        if (!parse_hex_byte(token, &byte))
            return refused(reason, name, quoted(token) + " is not a hexadecimal byte (00 to FF)");
        // Bytes past the eighth are still checked and counted but not stored, so the array is not
        // overrun and the message gives the true count.
        if (count < ATTRIBUTE_SET_SIZE) bytes[count] = byte;
        ++count;
    }
    if (count != ATTRIBUTE_SET_SIZE)
        return refused(reason, name,
                       std::to_string(count) + " bytes given, 8 needed (such as 0E 03 70 8E 0F 03 70 8E)");
    std::memcpy(setting_bytes(record, setting), bytes, sizeof bytes);
    return true;
}

// The index is used unchecked; apply_setting has already limited it to 0 to 7.
bool set_one_attribute(ConfigRecord* record, const ConfigSetting& setting, const std::string& name, int index,
                       const std::string& text, std::string* reason) {
    uint8_t byte = 0;
    if (!parse_hex_byte(text, &byte))
        return refused(reason, name, quoted(text) + " is not a hexadecimal byte (00 to FF)");
    setting_bytes(record, setting)[index] = byte;
    return true;
}

}  // namespace

bool apply_setting(ConfigRecord* record, const std::string& assignment, std::string* reason) {
    // The first equals sign ends the name, so a path may contain more of them.
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        *reason = quoted(assignment) + " is not NAME=VALUE";
        return false;
    }
    // Blanks around the name go, as in "name = value", the form --show
    // writes; there the blank after "=" goes with the one before it.
    const std::string written_name = assignment.substr(0, equals);
    const std::string name = trimmed(written_name);
    std::string value = assignment.substr(equals + 1);
    // "name = value" loses the blank before the value, while "name= value" keeps it. This matters
    // for a path, which is not trimmed later.
    if (!written_name.empty() && blank(written_name.back()) && !value.empty() && blank(value[0]))
        value.erase(0, 1);
    // NAME[i]: one byte of an attribute set.
    const size_t bracket = name.find('[');
    // A bracket was found, so the name is not empty and back() is valid.
    if (bracket != std::string::npos && name.back() == ']') {
        const ConfigSetting* set = find_setting(name.substr(0, bracket));
        if (set != nullptr && set->kind == KIND_ATTRIBUTES) {
            // For "NAME[3]" the bracket is at 4 and the size is 7, so one character is taken from
            // position 5: "3".
            const std::string index = name.substr(bracket + 1, name.size() - bracket - 2);
            // Exactly one digit is allowed, so "[]", "[07]" and "[8]" are refused.
            if (index.size() != 1 || index[0] < '0' || index[0] >= '0' + ATTRIBUTE_SET_SIZE)
                return refused(reason, echoed(name), "the index is not one of 0 to 7");
            return set_one_attribute(record, *set, name, index[0] - '0', trimmed(value), reason);
        }
    }
    const ConfigSetting* setting = find_setting(name);
    if (setting == nullptr) {
        *reason = quoted(name) + " is not a setting (the names are those --show prints)";
        return false;
    }
    // A path keeps its blanks; no other value has any at its ends but a
    // separator.
    switch (setting->kind) {
        case KIND_PATH_ENTRY:
            return set_path(record, name, value, reason);
        case KIND_COUNT_ENTRY:
            return set_count(record, *setting, name, trimmed(value), reason);
        case KIND_ATTRIBUTES:
            return set_attributes(record, *setting, name, trimmed(value), reason);
        default:
            return set_listed(record, *setting, name, value, reason);
    }
}
