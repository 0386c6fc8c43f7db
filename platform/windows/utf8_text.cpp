// The locale's text on Windows: the program reads its arguments as UTF-16
// and writes the console in UTF-16, so its own text is always UTF-8, and
// the rule of a locale of one byte a character never applies.
#include <string.h>

#include "platform/common/cp437.h"
#include "platform/text/locale_text.h"

bool locale_is_utf8() { return true; }
bool locale_reads_utf8() { return true; }
std::string locale_charset_name() { return "UTF-8"; }

int locale_decode(const uint8_t* bytes, size_t count, char32_t* character) {
    if (utf8_needs_more(bytes, count)) return LOCALE_NEEDS_MORE;
    return utf8_decode(bytes, count, character);
}

int locale_library_form(char32_t character, char* bytes) { return utf8_encode(character, bytes); }

bool locale_encode(char32_t character, std::string* out) {
    char bytes[LOCALE_FORM_ROOM];
    out->append(bytes, static_cast<size_t>(utf8_encode(character, bytes)));
    return true;
}
