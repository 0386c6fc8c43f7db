#include <stddef.h>

#include "screen/script.h"

// The literal's own terminating zero is the OP_END.
constexpr uint8_t status_line_script[] =
    "\x21"      // attribute index 1
    "\x58\x01"  // row 24, column 1
    "\xD0\xC4"  // 80 single lines; the position stays
    "\x59\x01"  // row 25, column 1
    "\x01"      // text
    " ARROWS point to an item     ENTER selects an item       F1 help     ESC cancel"
    "\0";
static_assert(sizeof(status_line_script) == 8 + 79 + 1 + 1);

namespace {
enum : uint8_t { FB = 0xDB, UH = 0xDF, LH = 0xDC, BL = 0x20 };
constexpr uint8_t BANNER_COLUMN = 50;
constexpr uint8_t BANNER_WIDTH = 31;
}  // namespace

// Top-right corner, in whatever attribute is current:
//   row 1   (31 blanks)
//   row 2    █▀▀▀▄      █  █
//   row 3    █   █      █  █
//   row 4    █▀▀▀  ▄▀▀▄ █  █ ▄▀ ▄▀▀▄
//   row 5    █     █▀▀▀ █  █▀▄  █  █
//   row 6    █     ▀▄▄▄ ▀▄ █  █ ▀▄▄▀ (tm)
// clang-format off
constexpr uint8_t banner_script[] = {
    OP_MOVE + 1, BANNER_COLUMN, OP_RUN + BANNER_WIDTH, BL,
    OP_MOVE + 2, BANNER_COLUMN, OP_TEXT,
        BL, FB, UH, UH, UH, LH, BL, BL, BL, BL, BL, BL, FB, BL, BL, FB,
        BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, 0,
    OP_MOVE + 3, BANNER_COLUMN, OP_TEXT,
        BL, FB, BL, BL, BL, FB, BL, BL, BL, BL, BL, BL, FB, BL, BL, FB,
        BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, BL, 0,
    OP_MOVE + 4, BANNER_COLUMN, OP_TEXT,
        BL, FB, UH, UH, UH, BL, BL, LH, UH, UH, LH, BL, FB, BL, BL, FB,
        BL, LH, UH, BL, LH, UH, UH, LH, BL, BL, BL, BL, BL, BL, BL, 0,
    OP_MOVE + 5, BANNER_COLUMN, OP_TEXT,
        BL, FB, BL, BL, BL, BL, BL, FB, UH, UH, UH, BL, FB, BL, BL, FB,
        UH, LH, BL, BL, FB, BL, BL, FB, BL, BL, BL, BL, BL, BL, BL, 0,
    OP_MOVE + 6, BANNER_COLUMN, OP_TEXT,
        BL, FB, BL, BL, BL, BL, BL, UH, LH, LH, LH, BL, UH, LH, BL, FB,
        BL, BL, FB, BL, UH, LH, LH, UH, BL, '(', 't', 'm', ')', BL, BL, 0,
    OP_END,
};
// clang-format on

namespace {

// The frame the banner must keep to: a blank run on row 1, then rows 2 to 6
// each a move to column 50 and exactly 31 characters of block lettering, the
// last row ending in "(tm)" and two blanks.
constexpr bool banner_in_frame() {
    const uint8_t* s = banner_script;
    if (s[0] != OP_MOVE + 1 || s[1] != BANNER_COLUMN || s[2] != OP_RUN + BANNER_WIDTH || s[3] != BL)
        return false;
    size_t at = 4;
    for (uint8_t row = 2; row <= 6; ++row) {
        if (s[at] != OP_MOVE + row || s[at + 1] != BANNER_COLUMN || s[at + 2] != OP_TEXT) return false;
        at += 3;
        size_t letters = row == 6 ? BANNER_WIDTH - 6 : BANNER_WIDTH;
        for (size_t i = 0; i < letters; ++i) {
            uint8_t c = s[at + i];
            if (c != FB && c != UH && c != LH && c != BL) return false;
        }
        if (row == 6) {
            const char tail[] = "(tm)  ";
            for (size_t i = 0; i < 6; ++i)
                if (s[at + letters + i] != static_cast<uint8_t>(tail[i])) return false;
        }
        at += BANNER_WIDTH;
        if (s[at] != 0) return false;
        ++at;
    }
    return s[at] == OP_END && at + 1 == sizeof(banner_script);
}
static_assert(banner_in_frame());

}  // namespace
