/*
 * Turns one key into a change of the menu's current item, value and result flags. The paging, Home
 * and End keys repeat an arrow step until the highlight stops; any other key maps to one Step, run
 * once, and an arrow that finds nothing may wrap to the far side. Nothing is drawn here: the
 * caller compares current and reads result afterwards. The searches expect current to lie between
 * 1 and item_count.
 */
#include "menu/menu.h"
#include "platform/common/ascii.h"

namespace {

// The four arrows must stay together from STEP_LEFT to STEP_DOWN, as handle_menu_key recognises
// them by that range.
enum Step : uint8_t {
    STEP_CHOOSE,
    STEP_LEFT,
    STEP_RIGHT,
    STEP_UP,
    STEP_DOWN,
    STEP_NEXT,
    STEP_PREVIOUS,
    STEP_HOT_KEY
};

// Either flag lets keys land on an item, while a press needs ITEM_SELECTABLE itself.
bool reachable(Menu* menu, uint8_t n) {
    return menu_item(menu, n)->item_flags & (ITEM_SELECTABLE | ITEM_REACHABLE);
}

uint8_t distance(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a > b ? a - b : b - a); }

// The nearest reachable item in a direction: Left and Right weigh the row
// distance first, Up and Down the column distance; only a strictly better
// candidate replaces the best, so ties go to the item examined first.
void move(Menu* menu, Step step, uint8_t c0, uint8_t r0) {
    const bool sideways = step == STEP_LEFT || step == STEP_RIGHT;
    // Distances start at 127, so an item whose first distance is above 127 is never picked.
    uint8_t best_first = 127;
    uint8_t best_second = 127;
    uint8_t best = 0;
    for (uint8_t k = 0; k < menu->item_count; ++k) {
        // Left and Right look from the last item down, Up and Down from the first up.
        const uint8_t n = sideways ? static_cast<uint8_t>(menu->item_count - k) : static_cast<uint8_t>(k + 1);
        if (n == menu->current || !reachable(menu, n)) continue;
        const MenuItem* item = menu_item(menu, n);
        const uint8_t column = item->column;
        const uint8_t row = item->row;
        const bool candidate = step == STEP_LEFT    ? column < c0
                               : step == STEP_RIGHT ? column > c0
                               : step == STEP_UP    ? row < r0
                                                    : row > r0;
        if (!candidate) continue;
        const uint8_t first = sideways ? distance(row, r0) : distance(column, c0);
        const uint8_t second = sideways ? distance(column, c0) : distance(row, r0);
        // For Down from column 23, row 8, an item at column 23, row 10 scores 0 then 2; it beats
        // column 23, row 12 (0, 4) and also column 2, row 9 (21, 1), although that row is nearer.
        if (first < best_first || (first == best_first && second < best_second)) {
            best_first = first;
            best_second = second;
            best = n;
        }
    }
    // Zero means that nothing lies that way; leaving current alone is what ends steps_until_still.
    if (best != 0) menu->current = best;
}

// Next (forwards) or previous reachable item, wrapping round; none found
// changes nothing.
void cycle(Menu* menu, bool forwards) {
    uint8_t n = menu->current;
    for (;;) {
        if (forwards)
            n = n >= menu->item_count ? 1 : static_cast<uint8_t>(n + 1);
        else
            n = n <= 1 ? menu->item_count : static_cast<uint8_t>(n - 1);
        // Tested before reachable, so a full round ends here even if no other item can be entered.
        if (n == menu->current) return;
        if (reachable(menu, n)) {
            menu->current = n;
            return;
        }
    }
}

// The position counts from 1. One character is compared with the upper-cased key, so it must not
// be a lower-case letter. Longer hot keys name function keys, which carry no character: three
// characters mean F10, and "F3" gives SCAN_F1 + 2.
bool hot_key_matches(const uint8_t* text, HotKey hot, uint8_t ch, uint8_t scan) {
    const uint8_t* key = text + hot.position - 1;
    if (hot.length == 1) return key[0] == ch;
    if (ch != 0) return false;
    if (hot.length == 3) return scan == SCAN_F10;
    return scan == SCAN_F1 + (key[1] - '1');
}

// From the current item itself on, so its own hot key chooses it.
void hot_key_search(Menu* menu, KeyCode key) {
    const uint8_t ch = ascii_upper(key_char(key));
    uint8_t n = menu->current;
    do {
        if (reachable(menu, n)) {
            const uint8_t* text = item_text(menu, n);
            const HotKey hot = find_hot_key(text);
            if (hot.position != 0 && hot_key_matches(text, hot, ch, key_scan(key))) {
                menu->current = n;
                menu->result |= RESULT_CHOSEN;
                return;
            }
        }
        n = n >= menu->item_count ? 1 : static_cast<uint8_t>(n + 1);
    } while (n != menu->current);
}

// One plain step; reports whether the highlight moved.
bool plain_step(Menu* menu, Step step, KeyCode key) {
    // Cleared on each step, so flags from an earlier step never reach the caller.
    menu->result = 0;
    const uint8_t before = menu->current;
    const MenuItem* item = menu_item(menu, before);
    const uint8_t c0 = item->column;
    const uint8_t r0 = item->row;
    switch (step) {
        case STEP_CHOOSE:
            menu->result |= RESULT_CHOSEN;
            break;
        case STEP_LEFT:
        case STEP_RIGHT:
        case STEP_UP:
        case STEP_DOWN:
            move(menu, step, c0, r0);
            break;
        case STEP_NEXT:
            cycle(menu, true);
            break;
        case STEP_PREVIOUS:
            cycle(menu, false);
            break;
        case STEP_HOT_KEY:
            hot_key_search(menu, key);
            break;
    }
    const bool moved = menu->current != before;
    if (moved) menu->result |= RESULT_MOVED;
    // Refreshed even when nothing moved, so value always belongs to the current item.
    menu->value = menu_item(menu, menu->current)->value;
    return moved;
}

Step opposite(Step step) {
    switch (step) {
        case STEP_LEFT:
            return STEP_RIGHT;
        case STEP_RIGHT:
            return STEP_LEFT;
        case STEP_UP:
            return STEP_DOWN;
        default:
            return STEP_UP;
    }
}

// Takes arrows only, so the key can be 0. It must end, as each move goes strictly further in one
// direction.
void steps_until_still(Menu* menu, Step step) {
    while (plain_step(menu, step, 0)) {
    }
}

Step step_for(KeyCode key) {
    const uint8_t scan = key_scan(key);
    if (scan == SCAN_ENTER) return STEP_CHOOSE;
    if (scan == SCAN_LEFT) return STEP_LEFT;
    if (scan == SCAN_RIGHT) return STEP_RIGHT;
    if (scan == SCAN_UP) return STEP_UP;
    if (scan == SCAN_DOWN) return STEP_DOWN;
    if (key == KEY_TAB) return STEP_NEXT;
    if (key == KEY_SHIFT_TAB) return STEP_PREVIOUS;
    // Space is taken before the hot keys, so it can never be one.
    if (key_char(key) == ' ') return STEP_NEXT;
    return STEP_HOT_KEY;
}

}  // namespace

void handle_menu_key(Menu* menu, KeyCode key) {
    const uint8_t scan = key_scan(key);
    if (scan == SCAN_PGUP || scan == SCAN_PGDN || scan == SCAN_HOME || scan == SCAN_END) {
        const bool up = scan == SCAN_PGUP || scan == SCAN_HOME;
        steps_until_still(menu, up ? STEP_UP : STEP_DOWN);
        if (scan == SCAN_HOME) steps_until_still(menu, STEP_LEFT);
        if (scan == SCAN_END) steps_until_still(menu, STEP_RIGHT);
        // The last step of the run did not move and so left result at 0; the flag is set again for
        // the redraw.
        menu->result |= RESULT_MOVED;
        return;
    }
    const Step step = step_for(key);
    const bool arrow = step >= STEP_LEFT && step <= STEP_DOWN;
    if (plain_step(menu, step, key) || !arrow || !(menu->options & OPT_WRAP)) return;
    // With items on rows 8, 10 and 12, Down from row 12 finds nothing, so Up runs through 10 to 8.
    steps_until_still(menu, opposite(step));
    menu->result |= RESULT_MOVED;
}
