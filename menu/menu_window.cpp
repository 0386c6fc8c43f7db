/*
 * Draws a menu's window without its items: first the box or plain fill, then the dividers across
 * it, and last the title. The order matters because each part goes over the one before. The menu's
 * attribute base holds for the whole drawing and the caller's is put back at the end.
 */
#include "menu/menu.h"
#include "screen/output.h"
#include "screen/script.h"
#include "screen/video_state.h"

namespace {

uint16_t text_length(const uint8_t* text) {
    uint16_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

}  // namespace

void draw_menu_window(Menu* menu) {
    const uint8_t saved_base = set_attribute_base(menu->attribute_base);
    const uint8_t left = menu->left;
    const uint8_t top = menu->top;
    const uint8_t right = static_cast<uint8_t>(left + menu->width);
    const uint8_t bottom = static_cast<uint8_t>(top + menu->height);
    uint8_t title_left = left;
    uint8_t title_right = right;
    bool framed = true;

    switch (menu->frame_style) {
        case 1:
            draw_box(left, top, right, bottom, menu->frame_set, menu->frame_attr, menu->fill_attr,
                     menu->fill_char);
            break;
        case 2:  // frame set in by a blank column on each side
            // The blank box goes first because both boxes share the top and bottom rows, where the
            // real frame must win. Columns 1 to 80 give a frame from 2 to 79.
            draw_box(left, top, right, bottom, FRAME_BLANK, menu->frame_attr, menu->fill_attr, 0);
            draw_box(static_cast<uint8_t>(left + 1), top, static_cast<uint8_t>(right - 1), bottom,
                     menu->frame_set, menu->frame_attr, menu->fill_attr, menu->fill_char);
            title_left = static_cast<uint8_t>(left + 1);
            title_right = static_cast<uint8_t>(right - 1);
            break;
        case 3:  // full-size frame with a blank column inside each side
            // Here the blank box is the inner one, but it still comes first, for the same shared
            // rows.
            draw_box(static_cast<uint8_t>(left + 1), top, static_cast<uint8_t>(right - 1), bottom,
                     FRAME_BLANK, menu->frame_attr, menu->fill_attr, menu->fill_char);
            draw_box(left, top, right, bottom, menu->frame_set, menu->frame_attr, menu->fill_attr, 0);
            break;
        case 4:  // no frame, and so no dividers either
            framed = false;
            // A fill character of 0 leaves what is on the screen.
            if (menu->fill_char != 0) {
                select_attribute(menu->fill_attr);
                for (uint8_t row = top;; ++row) {
                    set_position(row, left);
                    put_char_run(menu->fill_char, static_cast<uint16_t>(menu->width + 1));
                    // Tested after drawing, so the bottom row is filled too and the row counter
                    // cannot wrap past 255.
                    if (row == bottom) break;
                }
            }
            break;
        default:
            break;
    }

    const uint8_t span = static_cast<uint8_t>(title_right - title_left);
    if (framed && (menu->flags & MENU_TITLE)) {
        draw_divider(title_left, static_cast<uint8_t>(top + 2), title_right, menu->frame_set, 0);
        // Clears the title row between the frame's sides, as the fill character need not be a
        // blank.
        if (menu->fill_char != 0 && span > 1) {
            set_position(static_cast<uint8_t>(top + 1), static_cast<uint8_t>(title_left + 1));
            put_char_run(' ', static_cast<uint16_t>(span - 1));
        }
    }
    if (framed && (menu->flags & MENU_HELP_RULE))
        draw_divider(title_left, static_cast<uint8_t>(bottom - 2), title_right, menu->frame_set, 1);

    if (menu->flags & MENU_TITLE) {
        select_attribute(menu->text_attr);
        // The title follows the last item record, so a wrong item_count would read it from the
        // wrong place.
        const uint8_t* title =
            reinterpret_cast<uint8_t*>(menu) + MENU_HEAD_SIZE + MENU_ITEM_SIZE * menu->item_count;
        const uint16_t length = text_length(title);
        // A title that is too long is dropped, not cut. One of 25 characters in columns 1 to 80
        // has span 79 and starts at 1 + 27 + 1 = 29.
        if (length <= span) {
            set_position(static_cast<uint8_t>(top + 1),
                         static_cast<uint8_t>(title_left + (span - length) / 2 + 1));
            put_string(title);
        }
    }
    set_attribute_base(saved_base);
}
