#include "platform/terminal/terminal_caps.h"

#include <curses.h>
#include <string.h>
#include <term.h>
#include <unistd.h>

namespace {

// terminfo's "$<n>" delays mark where slow terminals needed padding; no
// terminal the program runs on needs it, so they are dropped.
std::string without_delays(const char* value) {
    std::string text;
    for (const char* c = value; c != nullptr && *c != 0; ++c) {
        const char* end = c[0] == '$' && c[1] == '<' ? strchr(c, '>') : nullptr;
        if (end != nullptr)
            c = end;
        else
            text += *c;
    }
    return text;
}

std::string string_capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return value;  // delays are dropped once parameters are filled in
}

int number_capability(const char* name) {
    int value = tigetnum(name);
    return value < 0 ? 0 : value;
}

// The SGR sequence inside sgr0, when sgr0 is that sequence plus resets of
// other state (ESC ( B, SI): those are sent once, when the screen is set up.
std::string sgr_part(const std::string& sgr0) {
    size_t start = sgr0.find("\x1b[");
    while (start != std::string::npos) {
        size_t end = sgr0.find('m', start);
        if (end != std::string::npos && is_sgr_sequence(sgr0.substr(start, end + 1 - start)))
            return sgr0.substr(start, end + 1 - start);
        start = sgr0.find("\x1b[", start + 2);
    }
    return sgr0;
}

ColourDepth colour_depth(const TerminalCaps& c) {
    bool settable = (!c.setaf.empty() && !c.setab.empty()) || (!c.setf.empty() && !c.setb.empty());
    if (!settable) return COLOURS_NONE;
    if (c.colors >= 16) return COLOURS_16;
    if (c.colors >= 8) return COLOURS_8;
    return COLOURS_NONE;
}

}  // namespace

bool is_sgr_sequence(const std::string& text) {
    if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[' || text.back() != 'm') return false;
    for (size_t i = 2; i + 1 < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && text[i] != ';') return false;
    return true;
}

bool caps_load(const char* term, TerminalCaps* caps) {
    // The entry alone decides; the window size is read apart, so that no
    // size the terminal reports can make the entry fail to load.
    use_env(FALSE);
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) return false;
    TerminalCaps& c = *caps;
    c = TerminalCaps();
    struct {
        std::string* field;
        const char* name;
    } strings[] = {
        {&c.cup, "cup"},     {&c.hpa, "hpa"},     {&c.vpa, "vpa"},     {&c.cuf, "cuf"},     {&c.cub, "cub"},
        {&c.cuu, "cuu"},     {&c.cud, "cud"},     {&c.cuf1, "cuf1"},   {&c.cub1, "cub1"},   {&c.cuu1, "cuu1"},
        {&c.cud1, "cud1"},   {&c.cr, "cr"},       {&c.home, "home"},   {&c.clear, "clear"}, {&c.ech, "ech"},
        {&c.el, "el"},        {&c.sgr0, "sgr0"},   {&c.bold, "bold"},   {&c.dim, "dim"},     {&c.blink, "blink"}, {&c.smul, "smul"},
        {&c.rev, "rev"},     {&c.setaf, "setaf"}, {&c.setab, "setab"}, {&c.setf, "setf"},   {&c.setb, "setb"},
        {&c.civis, "civis"}, {&c.cnorm, "cnorm"}, {&c.smcup, "smcup"}, {&c.rmcup, "rmcup"},
    };
    for (auto& s : strings) *s.field = string_capability(s.name);
    // The fixed strings lose their delays now; parameterised ones once filled in.
    for (std::string* fixed : {&c.cuf1, &c.cub1, &c.cuu1, &c.cud1, &c.cr, &c.home, &c.clear, &c.el, &c.sgr0, &c.bold,
                               &c.dim, &c.blink, &c.smul, &c.rev, &c.civis, &c.cnorm, &c.smcup, &c.rmcup})
        *fixed = without_delays(fixed->c_str());
    c.colors = number_capability("colors");
    c.ncv = number_capability("ncv");
    c.entry_rows = number_capability("lines");
    c.entry_columns = number_capability("cols");
    c.am = tigetflag("am") > 0;
    c.xenl = tigetflag("xenl") > 0;
    c.bce = tigetflag("bce") > 0;
    c.msgr = tigetflag("msgr") > 0;
    c.depth = colour_depth(c);
    c.sgr0_in_update = sgr_part(c.sgr0);
    del_curterm(cur_term);  // everything needed is copied out
    return !c.cup.empty();
}

std::string caps_expand(const std::string& capability, int p1, int p2) {
    if (capability.empty()) return "";
    return without_delays(tiparm(capability.c_str(), p1, p2));
}
