#include "menu/menu.h"
#include "screen/output.h"
#include "screen/video_state.h"

namespace {

constexpr uint8_t BRACKET_OPEN = 0xAE;
constexpr uint8_t BRACKET_CLOSE = 0xAF;
constexpr uint8_t MARK_OPEN = 0x10;
constexpr uint8_t MARK_CLOSE = 0x11;

// The part of a run of count cells from the output position that lies on
// the screen: put_char_run drops a run that crosses the last cell whole.
uint16_t on_screen(uint16_t count) {
    const uint16_t at = video_state.out_offset;
    const uint16_t left = at < SCREEN_BYTES ? static_cast<uint16_t>((SCREEN_BYTES - at) / 2) : 0;
    return count < left ? count : left;
}

// Exactly `cells` cells, cut or padded with blanks up to the end of the
// screen at most, so an old text never shows through; a leading "%" is
// dropped unless the menu shows it.
void put_cut(const Menu* menu, const uint8_t* text, uint16_t cells) {
    if (text[0] == '%' && !(menu->flags & MENU_LITERAL)) ++text;
    uint16_t i = 0;
    for (; i < cells && text[i] != 0; ++i) put_char(text[i]);
    put_char_run(' ', on_screen(static_cast<uint16_t>(cells - i)));
}

}  // namespace

void draw_menu_item(Menu* menu, uint8_t n) {
    if (n == 0 || n > menu->item_count) return;
    const uint8_t saved_base = set_attribute_base(menu->attribute_base);
    const MenuItem* item = menu_item(menu, n);
    const uint8_t* text = item_text(menu, n);
    const bool selectable = item->item_flags & ITEM_SELECTABLE;
    const bool current = n == menu->current;
    const bool brackets = menu->options & OPT_BRACKETS;
    const uint8_t row = static_cast<uint8_t>(menu->top + item->row);
    const uint8_t first = static_cast<uint8_t>(menu->left + item->column);
    const uint8_t marker = static_cast<uint8_t>(first - 1);
    const uint8_t last = static_cast<uint8_t>(first + item->width);

    select_attribute(!selectable ? menu->plain_attr : current ? menu->bar_attr : menu->item_attr);
    set_position(row, marker);
    put_char(brackets ? BRACKET_OPEN : ' ');
    put_cut(menu, text, static_cast<uint16_t>(item->width + 1));
    if (brackets) {
        set_position(row, last);
        put_char(BRACKET_CLOSE);
    }

    if (current) {
        // An empty help line leaves the previous item's help on the screen.
        const uint8_t* help = item_help(menu, n);
        if (help[0] != 0) {
            select_attribute(menu->text_attr);
            set_position(static_cast<uint8_t>(menu->top + menu->height - 1),
                         static_cast<uint8_t>(menu->left + 2));
            if (!(menu->flags & MENU_NO_HELP) && menu->width > 3)
                put_cut(menu, help, static_cast<uint16_t>(menu->width - 3));
        }
        if (brackets || (menu->flags & MENU_MARKS)) {
            select_attribute(menu->mark_attr);
            set_position(row, marker);
            put_char(MARK_OPEN);
            set_position(row, last);
            put_char(MARK_CLOSE);
        }
    } else if ((menu->flags & MENU_HOT_HIGHLIGHT) && selectable) {
        const HotKey hot = find_hot_key(text);
        if (hot.position != 0) {
            select_attribute(menu->hot_attr);
            set_position(row, static_cast<uint8_t>(first + hot.position - 1));
            for (uint8_t i = 0; i < hot.length; ++i) put_char(text[hot.position - 1 + i]);
        }
    }
    set_attribute_base(saved_base);
}
