#include "platform/terminal/session/locale.h"

#include <langinfo.h>
#include <limits.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <wchar.h>

#include <string>


namespace {

bool names_utf8(const char* name) {
    if (name == nullptr) return false;
    for (const char* c = name; *c != 0; ++c)
        if (strncasecmp(c, "UTF-8", 5) == 0 || strncasecmp(c, "UTF8", 4) == 0) return true;
    return false;
}

// The locale's name as the environment gives it, when no such locale is installed.
const char* locale_name() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = getenv(variable);
        if (value != nullptr && *value != 0) return value;
    }
    return nullptr;
}

int locale_encode(char32_t character, char* out) {
    char bytes[MB_LEN_MAX];
    mbstate_t state = {};
    size_t length = wcrtomb(bytes, static_cast<wchar_t>(character), &state);
    if (length == static_cast<size_t>(-1) || length > 4) return 0;
    memcpy(out, bytes, length);
    return static_cast<int>(length);
}

}  // namespace

GlyphTable locale_glyphs(const TerminalCaps& caps) {
    const char* current = setlocale(LC_CTYPE, nullptr);
    std::string before = current != nullptr ? current : "C";
    bool utf8 = setlocale(LC_CTYPE, "") != nullptr ? names_utf8(nl_langinfo(CODESET)) : names_utf8(locale_name());
    // With no such locale installed, in "C": ASCII.
    GlyphTable glyphs = utf8 ? utf8_glyphs() : table_glyphs(caps, locale_encode);
    setlocale(LC_CTYPE, before.c_str());
    return glyphs;
}
