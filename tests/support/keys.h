// Keys as a test types them: the codes a US keyboard gives, in sequences.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

using Keys = std::vector<KeyCode>;

// A character typed plainly: its US scan code and the character; a
// character no key types (code page 437 above 0x7F, say) comes with scan code 0.
inline KeyCode typed(char c) { return us_key_code(static_cast<uint8_t>(c)); }

inline Keys typed_text(const std::string& text) {
    Keys keys;
    for (char c : text) keys.push_back(typed(c));
    return keys;
}

inline Keys repeat(KeyCode key, int times) { return Keys(static_cast<size_t>(times), key); }

inline Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
