// Text in the character set of the program's locale (LC_CTYPE), as a
// terminal sends typed keys and shows glyphs and the shell passes
// arguments. A set of UTF-8 or of plain ASCII (the C and POSIX locales) is
// read as UTF-8, as terminals send it; any other through the C library.
#pragma once
#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

enum : int { LOCALE_NEEDS_MORE = -1 };
// Room for one character's form in any set, UTF-8 included.
enum : size_t { LOCALE_FORM_ROOM = MB_LEN_MAX > 8 ? MB_LEN_MAX : 8 };

// Whether the set is UTF-8 itself, as the C library names it.
bool locale_is_utf8();
// Whether text is read and written as UTF-8: the set is UTF-8 or ASCII.
bool locale_reads_utf8();
// The set's name for messages: "UTF-8", or as the C library names it.
std::string locale_charset_name();
// The character at the front of bytes[0..count): its length; 0 when the
// bytes there are not a character of the set; LOCALE_NEEDS_MORE when they
// may begin one that goes on past count.
int locale_decode(const uint8_t* bytes, size_t count, char32_t* character);
// Appends the character in the set; false, appending nothing, when the set
// has no form for it.
bool locale_encode(char32_t character, std::string* out);
// The character's form as the C library writes it in the set, ASCII sets
// too, into bytes (LOCALE_FORM_ROOM): its length; 0 when the set has none.
int locale_library_form(char32_t character, char* bytes);
