#include "menu/menu.h"
#include "screen/script.h"
#include "screen/video_state.h"

void show_menu(Menu* menu) {
    if (menu->options & OPT_STATUS_LINE) {  // in the caller's attribute group
        run_script(status_line_script);
        clear_to_end_of_row();
    }
    if (menu->flags & MENU_BANNER) {
        const uint8_t saved_base = set_attribute_base(menu->attribute_base);
        select_attribute(menu->plain_attr);
        run_script(banner_script);
        set_attribute_base(saved_base);
    }
    draw_menu_window(menu);
    // The current item last, so that its bar, marks and help line go over the rest.
    for (uint8_t n = 1; n <= menu->item_count; ++n) {
        if (n != menu->current) draw_menu_item(menu, n);
        if (n == menu->item_count) break;
    }
    draw_menu_item(menu, menu->current);
}
