/*
 * Maps a screen cell to a selectable item and makes that item current and chosen at once.
 */
#include "menu/menu.h"

uint8_t menu_item_at(Menu* menu, uint8_t row, uint8_t column) {
    for (uint8_t n = 1; n <= menu->item_count; ++n) {
        const MenuItem* item = menu_item(menu, n);
        if (!(item->item_flags & ITEM_SELECTABLE) || row != menu->top + item->row) continue;
        // The marker cell, the width + 1 text cells, the last of which holds the closing mark.
        const int marker = menu->left + item->column - 1;
        // With left 1, column 23 and width 37, the item takes columns 23 to 61.
        if (column >= marker && column <= marker + item->width + 1) return n;
    }
    return 0;
}

bool handle_menu_press(Menu* menu, uint8_t row, uint8_t column) {
    const uint8_t n = menu_item_at(menu, row, column);
    if (n == 0) return false;
    // RESULT_MOVED makes select_loop redraw both items before it returns the value.
    menu->result = n == menu->current ? uint8_t{RESULT_CHOSEN} : uint8_t{RESULT_CHOSEN | RESULT_MOVED};
    menu->current = n;
    menu->value = menu_item(menu, n)->value;
    return true;
}
