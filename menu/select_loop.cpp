#include "menu/menu.h"
#include "screen/input.h"

uint16_t select_loop(Menu* menu) {
    for (;;) {
        const InputEvent input = wait_input();
        const uint8_t before = menu->current;
        if (is_press(input)) {
            if (!handle_menu_press(menu, input.row, input.column)) continue;  // off the items: nothing
        } else {
            if (key_char(input.key) == CHAR_ESC) return 0;  // Esc: the menu is left as it was
            handle_menu_key(menu, input.key);
        }
        // Only the two items whose state changed are drawn again.
        if (menu->result & RESULT_MOVED) {
            draw_menu_item(menu, before);
            draw_menu_item(menu, menu->current);
        }
        if (menu->result & RESULT_CHOSEN) return menu->value;
    }
}
