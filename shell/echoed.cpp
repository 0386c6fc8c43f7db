#include "shell/echoed.h"

namespace {

const size_t ECHO_MAX = 60;

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Cut between UTF-8 characters, so that none is split.
std::string echoed(const std::string& text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (continuation_byte(text[i])) continue;
        if (characters++ == ECHO_MAX) return text.substr(0, i) + "...";
    }
    return text;
}

// Built up in steps: GCC 12 at -O3 takes "\"" + a returned string for an overlapping copy.
std::string quoted(const std::string& text) {
    std::string q = "\"";
    q += echoed(text);
    q += '"';
    return q;
}
