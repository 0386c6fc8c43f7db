#include "platform/terminal/render/caps.h"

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

// Past the flags, width and precision of a %[[:]flags][width[.precision]]x code.
const char* conversion_of(const char* c) {
    if (*c == ':') ++c;
    while (*c != 0 && strchr("-+# ", *c) != nullptr) ++c;
    while ((*c >= '0' && *c <= '9') || *c == '.') ++c;
    return c;
}

// Whether a parameterised string takes only numbers, and no more of them
// than its capability has: the parameters are passed as numbers, and one
// that the string takes as a text (%s, %l) would be read as a pointer.
bool takes_numbers(const std::string& capability, int parameters) {
    for (const char* c = strchr(capability.c_str(), '%'); c != nullptr; c = strchr(c + 1, '%')) {
        ++c;
        switch (*c) {
            case 0:
                return true;
            case 's':
            case 'l':
                return false;
            case 'p':
                if (c[1] < '1' || c[1] > '0' + parameters) return false;
                ++c;
                break;
            case 'P':
            case 'g':
            case '\'':  // %'c'; the quoted byte may be a '%'
                if (c[1] == 0) return false;
                ++c;
                break;
            case ':':
            case ' ':
            case '#':
            case '.':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                c = conversion_of(c);
                if (*c == 0 || strchr("doxX", *c) == nullptr) return false;
                break;
            default:  // %% and the operators
                break;
        }
    }
    return true;
}

// A capability that would be filled in wrongly is as good as missing.
void drop_unfit(TerminalCaps* c) {
    struct {
        std::string* field;
        int parameters;
    } parameterised[] = {
        {&c->cup, 2}, {&c->hpa, 1}, {&c->vpa, 1},   {&c->cuf, 1},   {&c->cub, 1},  {&c->cuu, 1},
        {&c->cud, 1}, {&c->ech, 1}, {&c->setaf, 1}, {&c->setab, 1}, {&c->setf, 1}, {&c->setb, 1},
    };
    for (auto& p : parameterised)
        if (!takes_numbers(*p.field, p.parameters)) p.field->clear();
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

CapsResult caps_load(const char* term, TerminalCaps* caps) {
    // The entry alone decides; the window size is read apart, so that no
    // size the terminal reports can make the entry fail to load.
    use_env(FALSE);
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) return CAPS_NO_ENTRY;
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
        {&c.smacs, "smacs"}, {&c.rmacs, "rmacs"}, {&c.enacs, "enacs"}, {&c.acsc, "acsc"},
        {&c.paste_on, "BE"}, {&c.paste_off, "BD"}, {&c.rmul, "rmul"}, {&c.rmso, "rmso"},
    };
    for (auto& s : strings) *s.field = string_capability(s.name);
    drop_unfit(&c);
    // The fixed strings lose their delays now; parameterised ones once filled in.
    for (std::string* fixed : {&c.cuf1, &c.cub1, &c.cuu1, &c.cud1, &c.cr, &c.home, &c.clear, &c.el, &c.sgr0,
                               &c.bold, &c.dim, &c.blink, &c.smul, &c.rev, &c.civis, &c.cnorm, &c.smcup, &c.rmcup,
                               &c.smacs, &c.rmacs, &c.enacs, &c.paste_on, &c.paste_off, &c.rmul, &c.rmso})
        *fixed = without_delays(fixed->c_str());
    // A terminal addressed with ECMA-48 control sequences (ESC [ ... H)
    // takes xterm's private modes, or ignores them like any it does not have.
    const bool ecma48 = c.cup.compare(0, 2, "\x1b[") == 0;
    if (c.paste_on.empty() || c.paste_off.empty()) {
        // Most entries predate BE and BD: xterm's mode 2004.
        c.paste_on = ecma48 ? "\x1b[?2004h" : "";
        c.paste_off = ecma48 ? "\x1b[?2004l" : "";
    }
    // Presses and releases of the buttons (1000), in decimal (1006), where
    // the entry knows a mouse (kmous) or the terminal is xterm-like; a
    // terminal without 1006 sends them in the old form of 1000.
    if (!string_capability("kmous").empty() || ecma48) {
        c.mouse_on = "\x1b[?1000h\x1b[?1006h";
        c.mouse_off = "\x1b[?1006l\x1b[?1000l";
    }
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
    if (c.cup.empty()) return CAPS_NO_CURSOR_ADDRESSING;
    if (c.clear.empty()) return CAPS_NO_CLEAR;
    return CAPS_OK;
}

std::string caps_expand(const std::string& capability, int p1, int p2) {
    if (capability.empty()) return "";
    // All nine, so that a string that pops more than it is given reads zeros.
    return without_delays(tiparm(capability.c_str(), p1, p2, 0, 0, 0, 0, 0, 0, 0));
}
