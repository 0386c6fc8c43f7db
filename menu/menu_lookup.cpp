/*
 * Finds menus, items and their strings by offset arithmetic inside the loaded resource. Numbers
 * count from 1 and are not range-checked, and the pointers returned lead into the resource itself,
 * so writing through them changes it.
 */
#include "menu/menu.h"
#include "platform/common/ascii.h"

namespace {

uint8_t* record_bytes(Menu* menu) { return reinterpret_cast<uint8_t*>(menu); }

}  // namespace

MenuItem* menu_item(Menu* menu, uint8_t n) {
    return reinterpret_cast<MenuItem*>(record_bytes(menu) + MENU_HEAD_SIZE + MENU_ITEM_SIZE * (n - 1));
}

uint8_t* item_text(Menu* menu, uint8_t n) { return record_bytes(menu) + menu_item(menu, n)->text_offset; }

// The help string starts right behind the text's zero, so an item without help still needs an
// empty string there.
const uint8_t* item_help(Menu* menu, uint8_t n) {
    const uint8_t* text = item_text(menu, n);
    while (*text != 0) ++text;
    return text + 1;
}

Menu* menu_by_number(MenuResource* resource, uint16_t n) {
    uint8_t* at = reinterpret_cast<uint8_t*>(resource) + MENU_RESOURCE_HEADER_SIZE;
    for (uint16_t i = 1; i < n; ++i) at += reinterpret_cast<Menu*>(at)->record_size;
    return reinterpret_cast<Menu*>(at);
}

// Last to first, so a later record of the same name would win.
Menu* find_menu(MenuResource* resource, const char* name) {
    for (uint16_t n = resource->menu_count; n >= 1; --n) {
        Menu* menu = menu_by_number(resource, n);
        if (ascii_same_name(menu->name, name)) return menu;
    }
    return nullptr;
}
