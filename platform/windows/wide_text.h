// Text between the Windows API (UTF-16) and the program's own (UTF-8).
#pragma once
#include <string>

// A lone surrogate, which no character is, becomes U+FFFD, which has no
// code page 437 form: it is refused where text is stored, never dropped.
std::string utf8_from_utf16(const std::u16string& text);
std::string utf8_from_utf16(const char16_t* text);
// Bytes that are not UTF-8 become U+FFFD.
std::u16string utf16_from_utf8(const std::string& text);
