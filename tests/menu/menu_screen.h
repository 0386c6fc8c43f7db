// A fresh colour screen and fresh menus for every test, with group 1 of the
// attribute table given bytes of its own, so that drawing in the wrong group shows.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "menu/cfgmenus.h"
#include "menu/menu.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "screen/output.h"
#include "screen/script.h"
#include "screen/video_state.h"
#include "tests/support/fresh_run.h"

// Attribute bytes of indexes 0 to 3 in group 1 (the menus' group), and the
// blank screen's attribute (group 0, index 0).
constexpr uint8_t A0 = 0x1E, A1 = 0x2B, A2 = 0x71, A3 = 0x9C, BLANK = 0x0E;

class MenuScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_run();
        screen_init();
        set_snow_check(false);
        hide_cursor();
        blank_screen();
        const uint8_t group1[] = {A0, A1, A2, A3};
        for (int i = 0; i < 4; ++i) attribute_table[ATTRIBUTE_HALF_COLOUR + 4 + i] = group1[i];
        memory_clear_writes();
        memory_clear_bios_log();
    }

    static Menu* menu(const char* name) {
        Menu* m = find_menu(&cfgmenus, name);
        EXPECT_NE(m, nullptr) << name;
        return m;
    }

    // Runs body with the keys queued; false when the keys ran out before it returned.
    static bool with_keys(const std::vector<uint16_t>& keys, const std::function<void()>& body) {
        memory_push_keys(keys);
        static const std::function<void()>* current;
        current = &body;
        return memory_run([](void*) { (*current)(); }, nullptr) == -2;
    }

    // Cells (0-based index row * 80 + column) written since the last clear.
    static std::set<int> written_cells() {
        std::set<int> cells;
        for (const MemoryWrite& w : memory_writes())
            for (int i = 0; i < w.count; ++i) cells.insert(w.offset / 2 + i);
        return cells;
    }
    static std::set<int> cells_of(int row, int first, int last) {
        std::set<int> cells;
        for (int c = first; c <= last; ++c) cells.insert((row - 1) * 80 + c - 1);
        return cells;
    }
};

// The screen a test expects, built up region by region and compared cell by cell.
struct Picture {
    uint8_t chars[25][80];
    uint8_t attrs[25][80];

    explicit Picture(uint8_t attr = BLANK) : Picture(' ', attr) {}
    Picture(uint8_t ch, uint8_t attr) { fill(1, 1, 25, 80, ch, attr); }

    void fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) put(r, c, ch, attr);
    }
    void put(int row, int column, uint8_t ch, uint8_t attr) {
        chars[row - 1][column - 1] = ch;
        attrs[row - 1][column - 1] = attr;
    }
    void text(int row, int column, const std::string& s, uint8_t attr) {
        for (size_t i = 0; i < s.size(); ++i)
            put(row, column + static_cast<int>(i), static_cast<uint8_t>(s[i]), attr);
    }
    void attr(int row, int column, int count, uint8_t a) {
        for (int i = 0; i < count; ++i) attrs[row - 1][column - 1 + i] = a;
    }
    // A frame of ten characters as in the frame sets; interior filled when fill != 0.
    void box(int top, int left, int bottom, int right, const uint8_t* set, uint8_t attr, uint8_t fill_char) {
        put(top, left, set[0], attr);
        put(top, right, set[1], attr);
        put(bottom, left, set[2], attr);
        put(bottom, right, set[3], attr);
        for (int c = left + 1; c < right; ++c) {
            put(top, c, set[4], attr);
            put(bottom, c, set[5], attr);
        }
        for (int r = top + 1; r < bottom; ++r) {
            put(r, left, set[6], attr);
            put(r, right, set[7], attr);
            if (fill_char != 0)
                for (int c = left + 1; c < right; ++c) put(r, c, fill_char, attr);
        }
    }

    // Empty when the screen matches; otherwise the differing cells.
    std::string differences() const {
        std::string out;
        int shown = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                const uint8_t ch = memory_char(r, c), at = memory_attr(r, c);
                if (ch == chars[r - 1][c - 1] && at == attrs[r - 1][c - 1]) continue;
                if (shown++ < 20) {
                    char line[96];
                    std::snprintf(line, sizeof line, "row %d col %d: %02X/%02X, expected %02X/%02X\n", r, c,
                                  ch, at, chars[r - 1][c - 1], attrs[r - 1][c - 1]);
                    out += line;
                }
            }
        if (shown > 20) out += std::to_string(shown) + " cells differ\n";
        return out;
    }
};

inline const uint8_t SINGLE[] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3};
inline const uint8_t DOUBLE[] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA};
inline const uint8_t BLANKS[] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Raw code page 437 bytes of a row range, for short text checks.
inline std::string screen_text(int row, int column, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>(memory_char(row, column + i));
    return s;
}
