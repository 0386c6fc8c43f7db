/*
 * Builds short strings that show an attribute byte in the terminal's own colours. sample_terminal
 * reads the control strings from terminfo into a SampleTerminal, and attribute_sample joins them
 * around a sample text as attribute_style decides. setaf and setab are kept as templates and
 * filled in for each colour; the other strings are stored ready to print. When colour is false,
 * the samples are empty strings.
 */
#include "platform/posix/colour_sample.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// terminfo's "$<n>" delays are for terminals long gone.
std::string without_delays(const char* value) {
    std::string text;
    for (const char* c = value; c != nullptr && *c != 0; ++c) {
        // A "$<" with no closing ">" is kept as text; otherwise the scan resumes after the ">", so
        // "a$<5>b" gives "ab".
        const char* end = c[0] == '$' && c[1] == '<' ? std::strchr(c, '>') : nullptr;
        if (end != nullptr)
            c = end;
        else
            text += *c;
    }
    return text;
}

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr answers null for an absent capability and -1 for a name that is no string
    // capability; both become "".
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
    return value;
}

std::string filled(const std::string& capability_text, int colour) {
    return without_delays(tiparm(capability_text.c_str(), colour));
}

}  // namespace

SampleTerminal sample_terminal() {
    SampleTerminal t = {};
    const char* no_colour = std::getenv("NO_COLOR");
    if ((no_colour != nullptr && no_colour[0] != 0) || isatty(STDOUT_FILENO) != 1) return t;
    int error = 0;
    // Given an error pointer, setupterm returns on failure instead of printing a message and
    // exiting.
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return t;
    const int colours = tigetnum("colors");
    // tigetnum answers a negative number when there is no count, which ends as COLOURS_NONE; 256
    // colours count as COLOURS_16.
    t.depth = colours >= 16 ? COLOURS_16 : colours >= 8 ? COLOURS_8 : COLOURS_NONE;
    t.setaf = capability("setaf");
    t.setab = capability("setab");
    t.sgr0 = without_delays(capability("sgr0").c_str());
    t.bold = without_delays(capability("bold").c_str());
    t.dim = without_delays(capability("dim").c_str());
    t.blink = without_delays(capability("blink").c_str());
    t.smul = without_delays(capability("smul").c_str());
    t.rev = without_delays(capability("rev").c_str());
    // Comes after the last lookup, as the lookups need the current terminal; the strings are
    // copies by now.
    del_curterm(cur_term);
    t.colour = t.depth != COLOURS_NONE && !t.setaf.empty() && !t.setab.empty() && !t.sgr0.empty();
    return t;
}

std::string attribute_sample(const SampleTerminal& t, uint8_t attribute, bool monochrome_set) {
    if (!t.colour) return "";
    const ColourDepth depth = monochrome_set ? COLOURS_NONE : t.depth;
    const CellStyle s = attribute_style(attribute, depth);
    // The reset goes first because it would also undo colours and styles set before it.
    std::string out = t.sgr0;
    if (depth != COLOURS_NONE) out += filled(t.setaf, s.foreground) + filled(t.setab, s.background);
    if (s.bold) out += t.bold;
    if (s.dim) out += t.dim;
    if (s.blink) out += t.blink;
    if (s.underline) out += t.smul;
    if (s.reverse) out += t.rev;
    out += s.hidden ? "    " : " Aa ";
    return out + t.sgr0;
}
