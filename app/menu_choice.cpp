/*
 * Reduces a menu's selection loop to one number, read from the menu's own current item.
 */
#include "app/menu_choice.h"

uint8_t choose_item(Menu* menu) {
    if (menu == nullptr) return 0;
    if (select_loop(menu) == 0) return 0;
    return menu->current;
}

uint8_t run_menu(Menu* menu) {
    if (menu == nullptr) return 0;
    show_menu(menu);
    return choose_item(menu);
}
