// The fewest-bytes estimate on the five terminal types it is asked about:
// every strategy's stream, played after what showed the first screen,
// draws the next one, cursor and all; the least is taken, and it is never
// longer than a plain stream known to draw the screen. The replay that
// proves a stream tells a wrong one.
#include "benchmarks/terminal/minimum_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_model.h"

namespace {

ScreenPicture picture_after(const std::string& bytes) {
    ScreenModel model;
    model.play(bytes);
    return {model.cells(), model.cursor(), model.pen()};
}

std::string at(int row, int column) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H"; }

// A menu: blue, a frame's worth of glyphs on two rows, a bar on row 5.
std::string menu(int bar_row) {
    std::string s = "\x1b[?25l\x1b[0;37;44m\x1b[H\x1b[2J";
    for (int row : {3, 5, 7}) {
        s += at(row, 10) + (row == bar_row ? "\x1b[30;47m" : "\x1b[93;44m") + " Modify Pelko Items  ";
        s += "\x1b[37;44m";
    }
    return s + at(1, 1) + std::string(80, '-') + at(25, 1) + std::string(79, '-');
}

// Every cell a glyph, in colours that change along each row.
std::string full() {
    std::string s = "\x1b[?25l";
    for (int row = 1; row <= 25; ++row) {
        s += at(row, 1);
        for (int column = 0; column < (row == 25 ? 79 : 80); ++column)
            s += "\x1b[3" + std::to_string(column / 10 % 8) + ";4" + std::to_string((row + column / 20) % 8) + "m" +
                 static_cast<char>('A' + column % 26);
    }
    return s;
}

const char SHOW[] = "{show}";  // in a plain stream, the entry's way to show the cursor

struct Transition {
    const char* name;
    std::string before;  // the bytes that show the first screen
    std::string change;  // bytes played after them that show the next (not the estimate's)
    std::string plain;   // a stream known to draw the next screen from the first
    const char* least;   // the strategy expected to be least, on bce and colourless terminals
    bool plain_clears_in_colour = false;  // the plain stream holds only where the entry has bce
};

std::string with_entry(std::string stream, const TerminalProfile& profile) {
    size_t show = stream.find(SHOW);
    if (show != std::string::npos) stream.replace(show, sizeof SHOW - 1, profile.show_cursor);
    return stream;
}

TEST(MinimumStream, EveryStreamDrawsTheScreenAndTheLeastIsTaken) {
    const Transition transitions[] = {
        {"a bar moves", menu(5), menu(7), at(5, 10) + "\x1b[93;44m Modify Pelko Items  " + at(7, 10) +
                                              "\x1b[30;47m Modify Pelko Items  ",
         "cells"},
        {"the glyphs go", full(), "\x1b[0m\x1b[H\x1b[2J" + menu(3), "\x1b[0m\x1b[H\x1b[2J" + menu(3), "clear", true},
        {"the glyphs come", menu(3), full(), full(), nullptr},
        // The cursor waits to wrap at the last column where the cell changes.
        {"a change where a wrap waits", menu(3) + at(2, 80) + "X", at(2, 80) + "Y", at(2, 80) + "Y", "cells"},
        // The pen in reverse and bold, and a cursor to show at the end.
        {"from an odd pen to a shown cursor", menu(3) + "\x1b[1;7;31m", at(10, 5) + "\x1b[0;33;41mab\x1b[?25h",
         at(10, 5) + "\x1b[0;33;41mab" + SHOW, "cells"},
    };
    for (const char* term : {"xterm-256color", "xterm", "screen", "linux", "vt100"}) {
        TerminalProfile profile = terminal_profile(term);
        for (const Transition& t : transitions) {
            SCOPED_TRACE(std::string(term) + ": " + t.name);
            ScreenPicture before = picture_after(t.before), after = picture_after(t.before + t.change);
            // The test's own streams draw it, or they prove nothing.
            ASSERT_EQ(replay_difference(t.before, t.change, after, profile), "");
            const std::string plain = with_entry(t.plain, profile);
            ASSERT_EQ(replay_difference(t.before, plain, after, profile), "");
            size_t least = SIZE_MAX;
            for (const EstimatedStream& s : estimated_streams(before, after, profile)) {
                EXPECT_EQ(replay_difference(t.before, s.bytes, after, profile), "") << s.strategy;
                least = std::min(least, s.bytes.size());
            }
            MinimumStream fewest = minimum_stream(t.before, before, after, profile);
            EXPECT_EQ(fewest.failures, "");
            EXPECT_EQ(fewest.bytes, least);
            if (profile.bce || !t.plain_clears_in_colour) {
                EXPECT_LE(fewest.bytes, plain.size());
            }
            // Without bce a clear cannot fill the blue, so the cells win there.
            if (t.least != nullptr) {
                EXPECT_EQ(fewest.strategy, profile.bce ? t.least : "cells");
            }
        }
    }
}

TEST(MinimumStream, CountsTheCellsThatLookDifferent) {
    const std::string before = menu(5);
    // A blank that only changes its foreground looks the same.
    EXPECT_EQ(cells_changed(picture_after(before), picture_after(before + at(2, 2) + "\x1b[31;44m ")), 0u);
    EXPECT_EQ(cells_changed(picture_after(before), picture_after(before + at(2, 2) + "\x1b[31;44mab")), 2u);
    // A blank in the terminal's own background is not one in black.
    EXPECT_EQ(cells_changed(picture_after(before), picture_after(before + at(2, 2) + "\x1b[49m \x1b[40m ")), 2u);
    EXPECT_EQ(cells_changed(picture_after(before), picture_after(before + menu(7))), 42u);
}

TEST(MinimumStream, TheReplayTellsAStreamThatDoesNotDrawTheScreen) {
    const std::string before = menu(3), change = at(10, 5) + "\x1b[0;33;41mab\x1b[?25h";
    ScreenPicture after = picture_after(before + change);
    TerminalProfile profile = terminal_profile("xterm-256color");
    const struct {
        std::string stream;
        std::string says;
    } wrong[] = {
        {at(10, 5) + "\x1b[0;33;41ma\x1b[?25h", "row 9 column 5"},
        {at(10, 5) + "\x1b[0;33;42mab\x1b[?25h", "row 9 column 4"},
        {at(10, 5) + "\x1b[0;33;41mab", "visibility"},
        {at(10, 5) + "\x1b[0;33;41mab\x1b[?25h\x1b[C", "cursor at 9,7"},
        {at(10, 5) + "\x1b[0;33;41mab\x1b[?25h" + at(25, 1) + "\n" + at(10, 7), "scrolled"},
        {at(10, 5) + "\x1b[0;33;41mab\x1b[?25h\x1b[5y", "does not know"},
    };
    for (const auto& w : wrong)
        EXPECT_NE(replay_difference(before, w.stream, after, profile).find(w.says), std::string::npos) << w.says;
}

}  // namespace
