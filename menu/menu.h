// The compiled menu resource and the engine that draws and runs its menus.
// Every type here is a view of the resource's bytes: the engine walks the
// image by record_size and text_offset and keeps its state in the records.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "screen/keyboard.h"

enum : uint8_t {
    MENU_BANNER = 0x80,
    MENU_LITERAL = 0x40,
    MENU_NO_HELP = 0x20,
    MENU_HELP_RULE = 0x10,
    MENU_TITLE = 0x08,
    MENU_HOT_HIGHLIGHT = 0x04,
    MENU_MARKS = 0x02,

    OPT_BRACKETS = 0x01,
    OPT_STATUS_LINE = 0x02,
    OPT_WRAP = 0x04,

    ITEM_SELECTABLE = 0x01,
    ITEM_REACHABLE = 0x02,
    ITEM_INITIAL = 0x40,

    RESULT_CHOSEN = 0x01,
    RESULT_MOVED = 0x02,
};

enum : uint16_t {
    MENU_RESOURCE_HEADER_SIZE = 104,
    MENU_HEAD_SIZE = 38,
    MENU_ITEM_SIZE = 8,
};

struct __attribute__((packed)) MenuResource {
    char file_name[63];
    uint8_t end_mark;
    uint8_t format_byte;
    uint8_t reserved[3];
    uint8_t layout_byte;
    uint16_t menu_count;
    uint16_t start_menu;
    uint8_t designer_bytes[31];
};
static_assert(sizeof(MenuResource) == MENU_RESOURCE_HEADER_SIZE);
static_assert(offsetof(MenuResource, menu_count) == 69);

struct __attribute__((packed)) MenuItem {
    uint8_t item_flags;
    uint8_t column;
    uint8_t row;
    uint8_t width;
    uint16_t value;
    uint16_t text_offset;
};
static_assert(sizeof(MenuItem) == MENU_ITEM_SIZE);

// The 38-byte head of a menu record; the item table follows it.
struct __attribute__((packed)) Menu {
    char name[9];
    uint16_t value;
    uint8_t left;
    uint8_t top;
    uint8_t width;
    uint8_t height;
    uint8_t frame_set;
    uint8_t frame_style;
    uint8_t fill_char;
    uint8_t flags;
    uint8_t frame_attr;
    uint8_t fill_attr;
    uint8_t text_attr;
    uint8_t item_attr;
    uint8_t bar_attr;
    uint8_t plain_attr;
    uint8_t mark_attr;
    uint8_t hot_attr;
    uint8_t item_count;
    uint8_t current;
    uint8_t result;
    uint8_t record_mark;
    uint16_t record_size;
    uint8_t attribute_base;
    uint8_t options;
    uint8_t reserved1;
    uint16_t reserved2;
};
static_assert(sizeof(Menu) == MENU_HEAD_SIZE);
static_assert(offsetof(Menu, value) == 9);
static_assert(offsetof(Menu, item_count) == 27);
static_assert(offsetof(Menu, record_size) == 31);
static_assert(offsetof(Menu, options) == 34);

// The program's menus: writable, since the engine and the items editor change them.
extern MenuResource& cfgmenus;

// Item n (1-based) of a menu, and its strings.
MenuItem* menu_item(Menu* menu, uint8_t n);
uint8_t* item_text(Menu* menu, uint8_t n);
const uint8_t* item_help(Menu* menu, uint8_t n);  // right after the text's NUL

Menu* find_menu(MenuResource* resource, const char* name);  // nullptr when absent
Menu* menu_by_number(MenuResource* resource, uint16_t n);

struct HotKey {
    uint8_t position;  // 1-based; 0 when the text has no hot key
    uint8_t length;    // 1, 2 or 3
};
HotKey find_hot_key(const uint8_t* text);

void show_menu(Menu* menu);
void draw_menu_window(Menu* menu);
void draw_menu_item(Menu* menu, uint8_t n);
void handle_menu_key(Menu* menu, KeyCode key);
// The selectable item whose cells, its marker cell through its closing
// mark, hold the 1-based screen cell; 0 when none does.
uint8_t menu_item_at(Menu* menu, uint8_t row, uint8_t column);
// A press on a selectable item makes it current and chooses it, as its hot
// key does; true then. Elsewhere it changes nothing and gives false.
bool handle_menu_press(Menu* menu, uint8_t row, uint8_t column);
uint16_t select_loop(Menu* menu);  // 0 on Esc, else the chosen item's value

// One-line text entry at a 1-based screen position; returns on Enter.
void edit_field(uint8_t row, uint8_t column, uint8_t* buffer, int16_t max_length);
