// Text between the command line and the standard output (in the locale's
// character set) and the record (code page 437).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

// Converts up to limit characters of text in the locale's set to code page
// 437, by the rules of typed text (text_to_cp437); what follows them is not
// looked at. False at the first character that has no code, described in
// *refused (for example "\"™\" (U+2122)"); *out then holds the codes
// before it.
bool cp437_from_locale(const char* text, size_t limit, std::string* out, std::string* refused);

// Record text in the locale's set: each code as the glyph a PC shows;
// 01h-1Fh (which the command line cannot give) and a glyph the set has no
// form for as \xHH.
std::string locale_from_cp437(const uint8_t* text, size_t length);
