/*
 * Wraps libvterm so that tests can ask what a terminal would show for a stream of bytes. play
 * feeds the bytes in; libvterm keeps cells, cursor and pen, and calls back into
 * ScreenModelCallbacks, which notes modes, scrolling and unknown sequences in the model. The
 * queries then read libvterm's state or those notes. Mode 1006 is tracked apart, by searching the
 * bytes in play, and with the noted mouse mode decides what click and wheel return.
 */
#include "tests/support/screen_model.h"

#include <vterm.h>

#include "platform/common/cp437.h"
#include "tests/support/mouse_report.h"

// libvterm takes plain functions and a user pointer, which is the model given in the constructor;
// being a friend lets them set its private fields. Returning 1 tells libvterm that the event was
// handled.
struct ScreenModelCallbacks {
    // A move from row 1 to row 0 counts one line; a purely sideways move counts none.
    static int moverect(VTermRect dest, VTermRect src, void* user) {
        auto* m = static_cast<ScreenModel*>(user);
        // The program never inserts or deletes characters or lines: any move is a scroll.
        if (dest.start_row != src.start_row) m->scrolled_ += src.start_row > dest.start_row ? src.start_row - dest.start_row : dest.start_row - src.start_row;
        return 1;
    }
    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        auto* m = static_cast<ScreenModel*>(user);
        // Which member of the value is set depends on the property: a boolean for the first two, a
        // number for the mouse, where 0 means no reports.
        if (prop == VTERM_PROP_ALTSCREEN) m->alternate_screen_ = value->boolean;
        if (prop == VTERM_PROP_CURSORVISIBLE) m->cursor_visible_ = value->boolean;
        if (prop == VTERM_PROP_MOUSE) m->mouse_mode_ = value->number;
        return 1;
    }
    static int sb_pushline(int, const VTermScreenCell*, void* user) {
        ++static_cast<ScreenModel*>(user)->scrolled_;
        return 1;
    }
    static void note(void* user, const std::string& what) {
        auto* m = static_cast<ScreenModel*>(user);
        // Only the first is kept, so the sequence that began the trouble is not hidden by later
        // ones.
        if (m->unknown_.empty()) m->unknown_ = what;
    }
    static int csi(const char* leader, const long[], int, const char* intermediates, char command, void* user) {
        // The Linux console's cursor shape, which xterm-like terminals ignore.
        if (leader != nullptr && leader[0] == '?' && command == 'c') return 1;
        // The arguments are left out: a leader of ? and a command z give "CSI ?z".
        note(user, std::string("CSI ") + (leader ? leader : "") + (intermediates ? intermediates : "") + command);
        return 1;
    }
    static int control(unsigned char control, void* user) {
        note(user, "control " + std::to_string(control));
        return 1;
    }
    static int osc(const char*, size_t, void* user) {
        note(user, "OSC");
        return 1;
    }
    static int dcs(const char*, size_t, void* user) {
        note(user, "DCS");
        return 1;
    }
};

namespace {

// Filled by position, so the order must be that of libvterm's structure; a null entry is an event
// the model does not follow.
const VTermScreenCallbacks screen_callbacks = {
    nullptr, ScreenModelCallbacks::moverect, nullptr, ScreenModelCallbacks::settermprop, nullptr, nullptr,
    ScreenModelCallbacks::sb_pushline, nullptr,
};

VTermParserCallbacks unknown_callbacks() {
    VTermParserCallbacks c = {};
    c.control = ScreenModelCallbacks::control;
    c.csi = ScreenModelCallbacks::csi;
    c.osc = ScreenModelCallbacks::osc;
    c.dcs = ScreenModelCallbacks::dcs;
    return c;
}
// libvterm keeps the pointer to this table and to screen_callbacks, so both must live as long as
// any model.
const VTermParserCallbacks fallbacks = unknown_callbacks();

// The array gets no terminating zero; the length utf8_encode returns bounds the string.
std::string utf8(char32_t c) {
    char out[4];
    return std::string(out, static_cast<size_t>(utf8_encode(c, out)));
}

// Only palette colours have a number here. The default gives -1, and so does a colour set directly
// as RGB.
int colour(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    return VTERM_COLOR_IS_INDEXED(&c) ? c.indexed.idx : -1;
}

}  // namespace

ScreenModel::ScreenModel(const ScreenModelOptions& options)
    : rows_(options.rows), columns_(options.columns), latin1_(options.latin1), old_mouse_(options.old_mouse) {
    vt = vterm_new(rows_, columns_);
    vterm_set_utf8(vt, 1);
    screen = vterm_obtain_screen(vt);
    // Without this libvterm's screen has no second buffer, and a program's switch to the alternate
    // screen would not take effect.
    vterm_screen_enable_altscreen(screen, 1);
    // libvterm now holds this object's address, one reason why a model cannot be copied.
    vterm_screen_set_callbacks(screen, &screen_callbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen, &fallbacks, this);
    vterm_screen_set_damage_merge(screen, VTERM_DAMAGE_SCROLL);
    // The reset comes last, so that the callbacks are in place for the properties it sets.
    vterm_screen_reset(screen, 1);
}

ScreenModel::~ScreenModel() { vterm_free(vt); }

void ScreenModel::play(const std::string& bytes) {
    // The last of the modes 1006 set or reset, as the bytes go.
    const std::string text = mode_tail_ + bytes;
    // The later of the two decides; with neither in the text, the mode stays as it was.
    const size_t on = text.rfind("\x1b[?1006h"), off = text.rfind("\x1b[?1006l");
    if (on != std::string::npos || off != std::string::npos)
        sgr_mouse_ = !old_mouse_ && on != std::string::npos && (off == std::string::npos || off < on);
    // The sequence is 8 bytes long, so this tail is enough to join one split between calls, such
    // as ESC [ ? 1 0 and then 0 6 h. A whole one left in the tail is found again next time, to the
    // same effect.
    mode_tail_ = text.substr(text.size() > 8 ? text.size() - 8 : 0);
    if (!latin1_) {
        vterm_input_write(vt, bytes.data(), bytes.size());
    } else {
        std::string decoded;
        // libvterm was set to UTF-8, so each byte is re-encoded as the character of the same
        // number: E9h becomes C3h A9h. The cast keeps bytes from 80h up from turning negative.
        for (char b : bytes) decoded += utf8(static_cast<unsigned char>(b));
        vterm_input_write(vt, decoded.data(), decoded.size());
    }
    // Scrolls are merged and held back until a flush, so without it scrolled() could lag behind
    // the bytes played.
    vterm_screen_flush_damage(screen);
}

void ScreenModel::resize(int rows, int columns) {
    rows_ = rows < 1 ? 1 : rows;
    columns_ = columns < 1 ? 1 : columns;
    vterm_set_size(vt, rows_, columns_);
}

ShownCell ScreenModel::cell(int row, int column) const {
    VTermScreenCell c;
    ShownCell shown;
    // Outside the screen the result has an empty glyph, unlike a blank cell, which gets a space
    // below.
    if (!vterm_screen_get_cell(screen, VTermPos{row, column}, &c)) return shown;
    shown.glyph.clear();
    // A cell may hold a base character with combining ones after it; a zero ends the list.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) shown.glyph += utf8(c.chars[i]);
    if (shown.glyph.empty()) shown.glyph.push_back(' ');
    shown.foreground = colour(c.fg, true);
    shown.background = colour(c.bg, false);
    shown.bold = c.attrs.bold;
    shown.underline = c.attrs.underline != 0;
    shown.blink = c.attrs.blink;
    shown.reverse = c.attrs.reverse;
    return shown;
}

std::vector<std::vector<ShownCell>> ScreenModel::cells() const {
    std::vector<std::vector<ShownCell>> all(rows_);
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) all[row].push_back(cell(row, column));
    return all;
}

std::vector<std::string> ScreenModel::text_rows() const {
    std::vector<std::string> rows(rows_);
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) rows[row] += cell(row, column).glyph;
    return rows;
}

std::string ScreenModel::text() const {
    std::string all;
    for (const std::string& row : text_rows()) all += row + "\n";
    return all;
}

bool ScreenModel::shows(const std::string& text) const {
    for (const std::string& row : text_rows())
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// Looks at glyphs alone: a screen of spaces on a coloured background is still blank.
bool ScreenModel::blank() const {
    for (const std::string& row : text_rows())
        if (row.find_first_not_of(' ') != std::string::npos) return false;
    return true;
}

ShownCursor ScreenModel::cursor() const {
    VTermPos at;
    // The position comes from libvterm at the time of the call, but visibility from what
    // settermprop last noted.
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &at);
    return ShownCursor{at.row, at.col, cursor_visible_};
}

ShownCell ScreenModel::pen() const {
    const VTermState* state = vterm_obtain_state(vt);
    // The caller must pick the member that fits the attribute: boolean, number or color.
    auto value = [&](VTermAttr attribute) {
        VTermValue v;
        vterm_state_get_penattr(state, attribute, &v);
        return v;
    };
    ShownCell pen;
    pen.glyph.clear();
    pen.bold = value(VTERM_ATTR_BOLD).boolean;
    pen.underline = value(VTERM_ATTR_UNDERLINE).number != 0;
    pen.blink = value(VTERM_ATTR_BLINK).boolean;
    pen.reverse = value(VTERM_ATTR_REVERSE).boolean;
    pen.foreground = colour(value(VTERM_ATTR_FOREGROUND).color, true);
    pen.background = colour(value(VTERM_ATTR_BACKGROUND).color, false);
    return pen;
}

bool ScreenModel::paste_mode() const {
    // The terminal marks a paste only while the mode is on.
    vterm_keyboard_start_paste(vt);
    char out[64];
    size_t n = vterm_output_read(vt, out, sizeof out);
    // The end marker is read and dropped, so that it is not taken for a start marker in the next
    // call.
    vterm_keyboard_end_paste(vt);
    vterm_output_read(vt, out, sizeof out);
    return n > 0;
}

namespace {

// The model's cells are 0-based.
std::string sgr_report(int code, int row, int column, char final) {
    // The top-left cell pressed with the left button gives ESC [ < 0 ; 1 ; 1 M. The column
    // precedes the row in the report, though not in the arguments.
    return sgr_mouse_report(code, row + 1, column + 1, final);
}

// 1000's own form: three bytes of code and 1-based cell, each + 32; a release is code 3.
std::string old_report(int code, int row, int column) {
    return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(32 + column + 1) +
           static_cast<char>(32 + row + 1);
}

}  // namespace

// Buttons count from 1 but codes from 0, so right is code 2. In 1006's form the release repeats
// the code and ends in m; the old form cannot say which button was let go.
std::string ScreenModel::click(int row, int column, int button) {
    if (!mouse_reporting()) return "";
    if (sgr_mouse_) return sgr_report(button - 1, row, column, 'M') + sgr_report(button - 1, row, column, 'm');
    return old_report(button - 1, row, column) + old_report(3, row, column);
}

// A notch has no release, so one report is all: code 64 up, 65 down.
std::string ScreenModel::wheel(int row, int column, bool down) {
    if (!mouse_reporting()) return "";
    if (sgr_mouse_) return sgr_report(down ? 65 : 64, row, column, 'M');
    return old_report(down ? 65 : 64, row, column);
}

std::string ScreenModel::probe(char c) {
    // The position is taken first, because playing the character moves the cursor on.
    ShownCursor at = cursor();
    play(std::string(1, c));
    return cell(at.row, at.column).glyph;
}
