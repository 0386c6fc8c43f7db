#include "menu/menu.h"

// The first character that is not a space, "[" or a lower-case letter; "F"
// and a digit name a function key.
HotKey find_hot_key(const uint8_t* text) {
    uint16_t i = 0;
    while (text[i] == ' ' || text[i] == '[' || (text[i] >= 'a' && text[i] <= 'z')) ++i;
    if (text[i] == 0 || text[i] == '%') return HotKey{0, 0};
    const uint8_t position = static_cast<uint8_t>(i + 1);
    if (text[i] == 'F' && text[i + 1] >= '1' && text[i + 1] <= '9') {
        const bool f10 = text[i + 1] == '1' && text[i + 2] == '0';
        return HotKey{position, static_cast<uint8_t>(f10 ? 3 : 2)};
    }
    return HotKey{position, 1};
}
