#include "app/items_editor.h"

#include "app/menu_choice.h"
#include "app/run_state.h"
#include "screen/number_format.h"
#include "screen/output.h"
#include "screen/video_state.h"

namespace {

struct ValueName {
    uint8_t value;
    const char* text;
};

// The choice lists of items 2 to 13, by item number; a stored value that is
// not listed shows nothing new.
const ValueName display_names[] = {{0x20, "RGB/MONOCHROME"}, {0x00, "COMPOSITE"}};
const ValueName yes_no_names[] = {{0xFF, "YES"}, {0x00, "NO"}};
const ValueName on_off_names[] = {{0xFF, "ON"}, {0x00, "OFF"}};
const ValueName highlight_names[] = {{0x00, "SCROLLING"}, {0xFF, "FIXED"}};
const ValueName format_names[] = {{0, "THREE COLUMNS"}, {1, "TWO COLUMNS"}, {2, "ONE COLUMN"}};
const ValueName separator_names[] = {{0x20, "\" \""}, {0x2E, "\".\""}};
const ValueName window_names[] = {{0x00, "SELECTABLE"}, {0xFF, "BYPASSED"}};
const ValueName criteria_names[] = {{0, "NAME"}, {1, "EXTENSION"}, {2, "DATE"}, {3, "SIZE"}, {4, "UNSORTED"}};
const ValueName order_names[] = {{0xFF, "ASCENDING"}, {0x00, "DESCENDING"}};
const ValueName handle_names[] = {{1, "STANDARD OUTPUT"}, {4, "PRINTER"}};

struct ItemValues {
    const ValueName* names;
    uint8_t count;
};

#define NAMES(list) \
    { list, sizeof(list) / sizeof(list[0]) }
const ItemValues item_values[] = {
    NAMES(display_names), NAMES(yes_no_names),   NAMES(on_off_names),    NAMES(highlight_names),
    NAMES(yes_no_names),  NAMES(format_names),   NAMES(separator_names), NAMES(window_names),
    NAMES(yes_no_names),  NAMES(criteria_names), NAMES(order_names),     NAMES(handle_names),
};
#undef NAMES

// The stored byte behind items 2 to 12 (item 13 is a word).
uint8_t* item_byte(uint8_t item) {
    switch (item) {
        case 2:
            return &config.display_type;
        case 3:
            return &config.flicker_free;
        case 4:
            return &config.audible_error;
        case 5:
            return &config.highlight_fixed;
        case 6:
            return &config.keep_filespec;
        case 7:
            return &config.file_display_format;
        case 8:
            return &config.name_separator;
        case 9:
            return &config.small_window_bypassed;
        case 10:
            return &config.system_hidden_access;
        case 11:
            return &config.sort_criteria;
        case 12:
            return &config.sort_ascending;
        default:
            return nullptr;
    }
}

void toggle(uint8_t* value, uint8_t from, uint8_t to, uint8_t otherwise) {
    *value = *value == from ? to : otherwise;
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

void change_item(uint8_t item) {
    switch (item) {
        case CONFIG_ITEM_PATH:
            enter_path();
            break;
        case 2:
            toggle(&config.display_type, 0x00, 0x20, 0x00);
            break;
        case CONFIG_ITEM_FLICKER:
            toggle(&config.flicker_free, 0x00, 0xFF, 0x00);
            set_snow_check(config.flicker_free == 0x00);
            break;
        case 7:
            cycle_value(&config.file_display_format, 0, 2);
            break;
        case 8:
            toggle(&config.name_separator, 0x20, 0x2E, 0x20);
            break;
        case 11:
            cycle_value(&config.sort_criteria, 0, 4);
            break;
        case 13:
            config.print_handle = config.print_handle == 1 ? 4 : 1;
            break;
        case CONFIG_ITEM_FORM_LENGTH:
            if (menus.formsize != nullptr) {
                FieldPosition field = entry_field(menus.formsize);
                config.form_length = enter_count(field.row, field.column, config.form_length);
            }
            break;
        default:
            toggle(item_byte(item), 0x00, 0xFF, 0x00);
            break;  // items 4, 5, 6, 9, 10, 12
    }
}

void show_path() {
    Menu* menu = menus.config;
    put_value_text(menu, CONFIG_ITEM_PATH, PATH_VALUE_START, " ");
    char path[SUPPORT_PATH_SIZE];
    uint8_t length = support_path_length(&config);
    for (uint8_t i = 0; i < length; ++i) path[i] = static_cast<char>(config.support_path[i]);
    path[length] = 0;
    if (length == 0) return;
    uint8_t offset = length <= 20 ? uint8_t{VALUE_COLUMN} : static_cast<uint8_t>(ITEM_TEXT_LENGTH - length);
    put_value_text(menu, CONFIG_ITEM_PATH, offset, path);
}

}  // namespace

void put_value_text(Menu* menu, uint8_t item, uint8_t offset, const char* text) {
    uint8_t* target = item_text(menu, item) + offset;
    while (*text != 0) *target++ = static_cast<uint8_t>(*text++);
    while (*target != 0) *target++ = ' ';
}

void cycle_value(uint8_t* value, uint8_t lowest, uint8_t highest) {
    uint8_t next = static_cast<uint8_t>(*value + 1);
    *value = next > highest ? lowest : next;
}

void show_item_value(uint8_t item) {
    Menu* menu = menus.config;
    if (menu == nullptr || item < 1 || item > CONFIG_VALUE_ITEMS) return;
    if (item == CONFIG_ITEM_PATH) {
        show_path();
        return;
    }
    if (item == CONFIG_ITEM_FORM_LENGTH) {
        put_value_text(menu, item, VALUE_COLUMN, format_count(config.form_length));
        return;
    }
    uint16_t stored = item == 13 ? config.print_handle : *item_byte(item);
    const ItemValues& values = item_values[item - 2];
    for (uint8_t i = 0; i < values.count; ++i)
        if (values.names[i].value == stored) put_value_text(menu, item, VALUE_COLUMN, values.names[i].text);
}

void redraw_item(Menu* menu, uint8_t item) {
    MenuItem* entry = menu_item(menu, item);
    set_position(static_cast<uint8_t>(menu->top + entry->row),
                 static_cast<uint8_t>(menu->left + entry->column));
    select_attribute(2);
    put_string(item_text(menu, item));
}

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

bool parse_count(const uint8_t* text, uint16_t* value) {
    uint32_t number = 0;
    for (; *text != 0; ++text) {
        uint8_t c = *text;
        if (c == ',' || c == ' ') continue;
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
        if (number > 0xFFFF) return false;
    }
    *value = static_cast<uint16_t>(number);
    return true;
}

uint16_t enter_count(uint8_t row, uint8_t column, uint16_t value) {
    show_menu(menus.formsize);
    uint8_t buffer[COUNT_BUFFER_SIZE] = {};
    const char* start = format_count(value);
    for (uint8_t i = 0; i < COUNT_MAX_LENGTH && start[i] != 0; ++i)
        buffer[i] = static_cast<uint8_t>(start[i]);
    for (;;) {
        edit_field(row, column, buffer, COUNT_MAX_LENGTH);
        if (parse_count(buffer, &value)) return value;
    }
}

void edit_configuration() {
    Menu* menu = menus.config;
    if (menu == nullptr) return;
    for (uint8_t item = 1; item <= CONFIG_VALUE_ITEMS; ++item) show_item_value(item);
    for (;;) {
        show_menu(menu);
        uint8_t item;
        for (;;) {
            item = choose_item(menu);
            if (item == 0 || item > CONFIG_VALUE_ITEMS) return;
            config_changed = true;  // even when the value then stays as it was
            change_item(item);
            show_item_value(item);
            if (item == CONFIG_ITEM_PATH || item == CONFIG_ITEM_FORM_LENGTH)
                break;  // entry drew over the menu
            redraw_item(menu, item);
        }
    }
}
