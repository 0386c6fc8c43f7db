// The screen a terminal shows for what a program writes to it: a terminal
// emulator (libvterm) of an xterm-like terminal, fed the bytes, asked for
// its cells, its cursor and its modes.
#pragma once
#include <string>
#include <vector>

#include "tests/support/shown_cell.h"

struct VTerm;
struct VTermScreen;

struct ScreenModelOptions {
    int rows = 25;
    int columns = 80;
    bool latin1 = false;  // the terminal reads ISO-8859-1 instead of UTF-8
    bool old_mouse = false;  // the terminal reports the mouse in mode 1000's form only, never 1006's
};

class ScreenModel {
  public:
    explicit ScreenModel(const ScreenModelOptions& options = {});
    ~ScreenModel();
    ScreenModel(const ScreenModel&) = delete;
    ScreenModel& operator=(const ScreenModel&) = delete;

    void play(const std::string& bytes);
    // As a terminal window resized: what fits stays.
    void resize(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    ShownCell cell(int row, int column) const;
    std::vector<std::vector<ShownCell>> cells() const;
    // Each row's glyphs as UTF-8, trailing blanks kept.
    std::vector<std::string> text_rows() const;
    std::string text() const;  // the rows, one '\n' after each
    bool shows(const std::string& text) const;  // on one row
    bool blank() const;                         // not one glyph shows
    ShownCursor cursor() const;
    // The colours and attributes the next glyph is drawn in (its glyph empty).
    ShownCell pen() const;
    bool alternate_screen() const { return alternate_screen_; }
    bool paste_mode() const;
    // Whether the program asked for the mouse's reports (mode 1000 or more).
    bool mouse_reporting() const { return mouse_mode_ != 0; }
    // What the terminal sends for a button pressed and let go on a cell
    // (0-based; button 1 left, 2 middle, 3 right), or for a notch of the
    // wheel: as the program's modes have it (1006's form where it asked for
    // that), and nothing while it has not asked for the mouse.
    std::string click(int row, int column, int button = 1);
    std::string wheel(int row, int column, bool down);
    // Lines the screen scrolled, however (a line feed at the bottom, a
    // wrap in the last cell): a full-screen program never scrolls.
    int scrolled() const { return scrolled_; }
    // The first control sequence the terminal did not know, or "".
    const std::string& unknown() const { return unknown_; }
    // What a character typed now shows as (the character set in use), at
    // the cursor; the screen keeps it.
    std::string probe(char c);

  private:
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    int rows_, columns_;
    bool latin1_;
    bool old_mouse_;
    bool sgr_mouse_ = false;  // mode 1006 is on (and the terminal takes it)
    std::string mode_tail_;   // the end of the last bytes played, where a mode's sequence may begin
    bool alternate_screen_ = false;
    bool cursor_visible_ = true;
    int mouse_mode_ = 0;
    int scrolled_ = 0;
    std::string unknown_;

    friend struct ScreenModelCallbacks;
};
