// settings_text on a record in memory, as plain text (no colour samples):
// a line per setting that reads its own field alone, and each kind of value
// as --show prints it.
#include "shell/settings_show.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_settings.h"

namespace {

// The line of one setting in the text.
std::string line_of(const std::string& text, const std::string& name) {
    const size_t at = text.find("\n" + name + " = ");
    if (at == std::string::npos) return "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// One line per setting, named by its field, in the record's field order, and
// each line reads its own field alone: changing a field changes its line and
// no other.
TEST(SettingsText, EachLineShowsItsOwnFieldInFieldOrder) {
    const std::vector<std::string> defaults = lines_of(settings_text(default_config, AttributeSample{}));
    ASSERT_EQ(defaults.size(), SETTING_COUNT);
    for (uint8_t i = 0; i < SETTING_COUNT; ++i) {
        SCOPED_TRACE(setting_name(i));
        EXPECT_EQ(defaults[i].substr(0, defaults[i].find(" = ")), setting_name(i));
        if (i > 0) {
            EXPECT_GT(config_setting(i).field, config_setting(i - 1).field);
        }
        ConfigRecord record = default_config;
        uint8_t* bytes = setting_bytes(&record, config_setting(i));
        bytes[0] ^= 0x01;  // 'C' becomes 'B' in the path; any number changes
        const std::vector<std::string> lines = lines_of(settings_text(record, AttributeSample{}));
        ASSERT_EQ(lines.size(), SETTING_COUNT);
        for (uint8_t j = 0; j < SETTING_COUNT; ++j)
            EXPECT_EQ(lines[j] == defaults[j], j != i) << lines[j];
    }
}

TEST(SettingsText, EachKindOfValue) {
    using Change = void (*)(ConfigRecord&);
    struct Row {
        Change change;
        std::string name;
        std::string line;
    } rows[] = {
        {[](ConfigRecord& r) { r.display_type = 5; }, "display_type",
         "display_type = 5 (not in the list: RGB/MONOCHROME, COMPOSITE)"},
        {[](ConfigRecord& r) { r.print_handle = 0x0104; }, "print_handle",
         "print_handle = 260 (not in the list: STANDARD OUTPUT, PRINTER)"},
        {[](ConfigRecord& r) { r.name_separator = ' '; }, "name_separator", "name_separator = \" \""},
        {[](ConfigRecord& r) { r.sort_criteria = 4; }, "sort_criteria", "sort_criteria = UNSORTED"},
        {[](ConfigRecord& r) { r.file_capacity = 65535; }, "file_capacity", "file_capacity = 65,535"},
        {[](ConfigRecord& r) { r.file_capacity = 7; }, "file_capacity",
         "file_capacity = 7 (below the range: 100 to 65,535)"},
        {[](ConfigRecord& r) { r.form_length = 0; }, "form_length", "form_length = 0"},
        {[](ConfigRecord& r) { r.form_length = 1000; }, "form_length", "form_length = 1,000"},
        {[](ConfigRecord& r) {
             std::memcpy(r.support_path,
                         "\x01"
                         "Caf\x82\x7f\x1b[2J",
                         11);
         },
         "support_path", "support_path = \\x01Caf\xc3\xa9\xe2\x8c\x82\\x1B[2J"},
        {[](ConfigRecord& r) { std::memset(r.support_path, 'Z', SUPPORT_PATH_SIZE); }, "support_path",
         "support_path = " + std::string(50, 'Z')},
        {[](ConfigRecord& r) { std::memset(r.support_path, 0, SUPPORT_PATH_SIZE); }, "support_path",
         "support_path = "},
        {[](ConfigRecord& r) { r.colour_attributes[7] = 0xA0; }, "colour_attributes",
         "colour_attributes = 0E 03 70 8E 0F 03 70 A0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        ConfigRecord record = default_config;
        row.change(record);
        const std::string text = settings_text(record, AttributeSample{});
        EXPECT_EQ(line_of("\n" + text, row.name), row.line);
        // Every other line is the default's.
        const std::string defaults = settings_text(default_config, AttributeSample{});
        std::string rest = text, rest_defaults = defaults;
        const std::string changed = line_of("\n" + text, row.name) + "\n";
        const std::string before = line_of("\n" + defaults, row.name) + "\n";
        rest.erase(rest.find(changed), changed.size());
        rest_defaults.erase(rest_defaults.find(before), before.size());
        EXPECT_EQ(rest, rest_defaults);
    }
}

}  // namespace
