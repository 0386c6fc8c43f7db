// Text in the character set of the program's locale (LC_CTYPE), as a
// terminal sends typed keys and the shell passes arguments. A set of UTF-8
// or of plain ASCII (the C and POSIX locales) is read as UTF-8, as
// terminals send it; any other through the C library.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

enum : int { LOCALE_NEEDS_MORE = -1 };

// Whether text is read and written as UTF-8.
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
