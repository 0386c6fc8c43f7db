#include "platform/terminal/session/locale.h"

#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "platform/text/locale_text.h"

namespace {

// A name the environment gives is free-form: "en_US.utf8" as "xx.UTF-8".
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

// The glyph table keeps forms of up to 4 bytes.
int glyph_form(char32_t character, char* out) {
    char bytes[LOCALE_FORM_ROOM];
    const int length = locale_library_form(character, bytes);
    if (length > 4) return 0;
    memcpy(out, bytes, static_cast<size_t>(length));
    return length;
}

}  // namespace

GlyphTable locale_glyphs(const TerminalCaps& caps) {
    const char* current = setlocale(LC_CTYPE, nullptr);
    std::string before = current != nullptr ? current : "C";
    bool utf8 = setlocale(LC_CTYPE, "") != nullptr ? locale_is_utf8() : names_utf8(locale_name());
    // With no such locale installed, in "C": ASCII.
    GlyphTable glyphs = utf8 ? utf8_glyphs() : table_glyphs(caps, glyph_form);
    setlocale(LC_CTYPE, before.c_str());
    return glyphs;
}
