// ASCII rules that DOS follows whatever the locale says: only a to z have a
// case. Header only, so the 16-bit core takes it as it is.
#pragma once
#include <stdint.h>

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr uint8_t ascii_upper(uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}
// Whether two names are the same but for the case of a to z (strcasecmp
// would follow the locale).
constexpr bool ascii_same_name(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (ascii_upper(*a) != ascii_upper(*b)) return false;
        if (*a == 0) return true;
    }
}
