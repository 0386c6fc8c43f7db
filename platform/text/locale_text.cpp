/*
 * Converts one character at a time between Unicode and the locale's character set, choosing the
 * route on each call from the set's current name. Where that set counts as UTF-8, decoding and
 * encoding use the project's UTF-8 routines; otherwise they go through mbrtowc and wcrtomb, which
 * follow the LC_CTYPE in force. No conversion state is kept between calls.
 */
#include "platform/text/locale_text.h"

#include <langinfo.h>
#include <limits.h>
#include <string.h>
#include <wchar.h>

#include "platform/common/cp437.h"

namespace {

// Asked each time: the program sets its locale once, tests many times.
const char* charset() { return nl_langinfo(CODESET); }

}  // namespace

bool locale_is_utf8() { return strcmp(charset(), "UTF-8") == 0; }

bool locale_reads_utf8() {
    const char* set = charset();
    return locale_is_utf8() || strcmp(set, "ANSI_X3.4-1968") == 0 || strcmp(set, "ASCII") == 0;
}

std::string locale_charset_name() { return locale_reads_utf8() ? "UTF-8" : charset(); }

int locale_decode(const uint8_t* bytes, size_t count, char32_t* character) {
    if (locale_reads_utf8()) {
        if (utf8_needs_more(bytes, count)) return LOCALE_NEEDS_MORE;
        return utf8_decode(bytes, count, character);
    }
    if (count == 0) return LOCALE_NEEDS_MORE;
    wchar_t wide = 0;
    // A fresh state each call: after LOCALE_NEEDS_MORE the character must be passed again from its
    // first byte, not just its new bytes.
    mbstate_t state = {};
    const size_t length = mbrtowc(&wide, reinterpret_cast<const char*>(bytes), count, &state);
    if (length == static_cast<size_t>(-2)) return LOCALE_NEEDS_MORE;
    // As a size_t, -2 is also greater than 4, so the incomplete case has to be tested before this.
    if (length == static_cast<size_t>(-1) || length > 4) return 0;
    *character = static_cast<char32_t>(wide);
    return length == 0 ? 1 : static_cast<int>(length);  // 0: the NUL character, one byte
}

int locale_library_form(char32_t character, char* bytes) {
    mbstate_t state = {};
    const size_t length = wcrtomb(bytes, static_cast<wchar_t>(character), &state);
    return length == static_cast<size_t>(-1) ? 0 : static_cast<int>(length);
}

bool locale_encode(char32_t character, std::string* out) {
    char bytes[LOCALE_FORM_ROOM];
    if (locale_reads_utf8()) {
        out->append(bytes, static_cast<size_t>(utf8_encode(character, bytes)));
        return true;
    }
    const int length = locale_library_form(character, bytes);
    if (length == 0) return false;
    out->append(bytes, static_cast<size_t>(length));
    return true;
}
