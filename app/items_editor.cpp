/*
 * Edits the working record through the CONFIG menu, whose item texts double as the display of the
 * current values. A chosen item is looked up in the settings table, changed in the record
 * according to its kind, written back into the menu text and then redrawn. The shared flag
 * config_changed is set on the way, so that quit and restore know to ask.
 */
#include "app/items_editor.h"

#include "app/config_settings.h"
#include "app/menu_choice.h"
#include "app/run_state.h"
#include "screen/number_format.h"
#include "screen/output.h"
#include "screen/video_state.h"

namespace {

uint16_t stored_value(const ConfigSetting& item) { return setting_value(&config, item); }
void store_value(const ConfigSetting& item, uint16_t value) { set_setting_value(&config, item, value); }

// Filename Separator goes from 0x20 to 0x2E and back. A stored value that is neither, such as
// 0x41, becomes the row's otherwise value, here 0x20.
uint16_t toggled(const ConfigSetting& item, uint16_t value) {
    if (value == item.names[0].value) return item.names[1].value;
    if (value == item.names[1].value) return item.names[0].value;
    return item.otherwise;
}

bool typed_entry(const ConfigSetting& item) {
    return item.kind == KIND_PATH_ENTRY || item.kind == KIND_COUNT_ENTRY;
}

// The field the entry menus' arrow points at: two columns right of item 2.
struct FieldPosition {
    uint8_t row, column;
};
FieldPosition entry_field(Menu* menu) {
    MenuItem* arrow = menu_item(menu, 2);
    return {static_cast<uint8_t>(menu->top + arrow->row),
            static_cast<uint8_t>(menu->left + arrow->column + 2)};
}

// A path read from the file may fill all 51 bytes; cut it at 50 characters
// as it is shown, so the entry never reads past the field.
void terminate_support_path() { config.support_path[support_path_length(&config)] = 0; }

void enter_path() {
    Menu* prompt = menus.path;
    if (prompt == nullptr) return;
    terminate_support_path();
    show_menu(prompt);
    FieldPosition field = entry_field(prompt);
    edit_field(field.row, field.column, config.support_path, SUPPORT_PATH_MAX);
}

void enter_form_length(const ConfigSetting& item) {
    // Has to come before entry_field, which reads the menu's position.
    if (menus.formsize == nullptr) return;
    FieldPosition field = entry_field(menus.formsize);
    store_value(item, enter_count(field.row, field.column, stored_value(item)));
}

void change_item(const ConfigSetting& item) {
    switch (item.kind) {
        case KIND_PATH_ENTRY:
            enter_path();
            break;
        case KIND_TOGGLE:
            store_value(item, toggled(item, stored_value(item)));
            break;
        case KIND_CYCLE:
            // The first and last names bound the cycle, so a cycle row must list its values in
            // ascending order without gaps.
            cycle_value(setting_bytes(&config, item), static_cast<uint8_t>(item.names[0].value),
                        static_cast<uint8_t>(item.names[item.name_count - 1].value));
            break;
        case KIND_COUNT_ENTRY:
            enter_form_length(item);
            break;
        default:
            break;
    }
    // Applies a changed flicker setting to the screen at once.
    if (item.retrace_when_zero) set_snow_check(stored_value(item) == 0x00);
}

void show_path(Menu* menu, uint8_t item) {
    // Writing one blank clears the whole path area, as put_value_text pads the rest. A longer old
    // path may have begun left of the new one.
    put_value_text(menu, item, PATH_VALUE_START, " ");
    char path[SUPPORT_PATH_SIZE];
    uint8_t length = support_path_length(&config);
    for (uint8_t i = 0; i < length; ++i) path[i] = static_cast<char>(config.support_path[i]);
    path[length] = 0;
    if (length == 0) return;
    // Up to 20 characters (76 - 56) start in the value column. A longer path is moved left to end
    // with the item text: 30 characters start at 46, 50 at 26.
    const bool fits = length <= ITEM_TEXT_LENGTH - VALUE_COLUMN;
    uint8_t offset = fits ? uint8_t{VALUE_COLUMN} : static_cast<uint8_t>(ITEM_TEXT_LENGTH - length);
    put_value_text(menu, item, offset, path);
}

}  // namespace

// Overwrites the text in place and pads up to its old terminator, so its length stays the same and
// nothing of a longer value remains. The caller must choose an offset and text that fit before
// that terminator.
void put_value_text(Menu* menu, uint8_t item, uint8_t offset, const char* text) {
    uint8_t* target = item_text(menu, item) + offset;
    while (*text != 0) *target++ = static_cast<uint8_t>(*text++);
    while (*target != 0) *target++ = ' ';
}

// With a range of 0 to 2, 1 becomes 2 and 2 becomes 0; a stored 9 also restarts at 0.
void cycle_value(uint8_t* value, uint8_t lowest, uint8_t highest) {
    uint8_t next = static_cast<uint8_t>(*value + 1);
    *value = next > highest ? lowest : next;
}

// Changes only the menu's text, not the screen. A value without a name leaves the text as it was.
void show_item_value(uint8_t item) {
    Menu* menu = menus.config;
    if (menu == nullptr || item < 1 || item > CONFIG_VALUE_ITEMS) return;
    const ConfigSetting& row = config_item(item);
    if (row.kind == KIND_PATH_ENTRY) {
        show_path(menu, item);
    } else if (row.kind == KIND_COUNT_ENTRY) {
        put_value_text(menu, item, VALUE_COLUMN, format_count(stored_value(row)));
    } else if (const char* name = value_name(row, stored_value(row))) {
        put_value_text(menu, item, VALUE_COLUMN, name);
    }
}

// Draws what the item text holds now, so show_item_value has to run first.
void redraw_item(Menu* menu, uint8_t item) {
    MenuItem* entry = menu_item(menu, item);
    set_position(static_cast<uint8_t>(menu->top + entry->row),
                 static_cast<uint8_t>(menu->left + entry->column));
    select_attribute(2);
    put_string(item_text(menu, item));
}

// The result lies in a static buffer that the next call overwrites.
const char* format_count(uint32_t value) {
    static char text[NUMBER_TEXT_SIZE];
    number_format.field_width = 0;
    const char* formatted = format_grouped(value);
    uint8_t i = 0;
    do {
        text[i] = formatted[i];
    } while (formatted[i++] != 0 && i < NUMBER_TEXT_SIZE);
    return text;
}

// Commas and blanks are skipped wherever they stand, so "1,234" gives 1234 and empty text gives 0.
// On failure *value is left untouched.
bool parse_count(const uint8_t* text, uint16_t* value) {
    uint32_t number = 0;
    for (; *text != 0; ++text) {
        uint8_t c = *text;
        if (c == ',' || c == ' ') continue;
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
        // Checked after each digit, so number never passes 655,359 and cannot overflow.
        if (number > 0xFFFF) return false;
    }
    *value = static_cast<uint16_t>(number);
    return true;
}

uint16_t enter_count(uint8_t row, uint8_t column, uint16_t value) {
    show_menu(menus.formsize);
    // Zeroed so the copied text is terminated: "65,535" fills six characters and buffer[6] stays
    // 0.
    uint8_t buffer[COUNT_BUFFER_SIZE] = {};
    const char* start = format_count(value);
    for (uint8_t i = 0; i < COUNT_MAX_LENGTH && start[i] != 0; ++i)
        buffer[i] = static_cast<uint8_t>(start[i]);
    // Text that does not parse stays in the buffer and is offered for editing again.
    for (;;) {
        edit_field(row, column, buffer, COUNT_MAX_LENGTH);
        if (parse_count(buffer, &value)) return value;
    }
}

void edit_configuration() {
    Menu* menu = menus.config;
    if (menu == nullptr) return;
    for (uint8_t item = 1; item <= CONFIG_VALUE_ITEMS; ++item) show_item_value(item);
    // The outer loop draws the whole menu; the inner one takes choices and, after a toggle or
    // cycle, redraws just that item's line.
    for (;;) {
        show_menu(menu);
        uint8_t item;
        for (;;) {
            item = choose_item(menu);
            // Esc and the items that carry no value both end the editor.
            if (item == 0 || item > CONFIG_VALUE_ITEMS) return;
            const ConfigSetting& row = config_item(item);
            config_changed = true;  // even when the value then stays as it was
            change_item(row);
            show_item_value(item);
            if (typed_entry(row)) break;  // the entry drew over the menu
            redraw_item(menu, item);
        }
    }
}
