// A fresh memory host and screen layer for every test.
#pragma once
#include <gtest/gtest.h>
#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/memory/memory_host.h"
#include "screen/number_format.h"
#include "screen/video_state.h"
#include "tests/support/fresh_run.h"

struct RowColumn {
    uint8_t row, column;
};

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { start(3, false); }

    // The layer as the program leaves it after start-up, logs cleared.
    static void start(uint8_t mode, bool waiting) {
        fresh_run(mode);
        screen_init();
        set_snow_check(waiting);
        hide_cursor();
        memory_clear_bios_log();
        memory_clear_writes();
    }

    // Every table entry its own value, so an attribute shows which entry it came from.
    static void number_attribute_table() {
        for (uint8_t i = 0; i < ATTRIBUTE_TABLE_SIZE; ++i) attribute_table[i] = i;
    }
};

// The offset of every cell written so far, in order, fills expanded.
inline std::vector<uint16_t> written_offsets() {
    std::vector<uint16_t> offsets;
    for (const MemoryWrite& w : memory_writes())
        for (uint16_t i = 0; i < w.count; ++i) offsets.push_back(static_cast<uint16_t>(w.offset + 2 * i));
    return offsets;
}

inline std::vector<uint16_t> offset_range(uint16_t first, uint16_t cells) {
    std::vector<uint16_t> offsets;
    for (uint16_t i = 0; i < cells; ++i) offsets.push_back(static_cast<uint16_t>(first + 2 * i));
    return offsets;
}

inline uint16_t offset_of(RowColumn at) {
    return static_cast<uint16_t>(((at.row - 1) * 80 + (at.column - 1)) * 2);
}
inline uint16_t offset_of(uint8_t row, uint8_t column) {
    return static_cast<uint16_t>(((row - 1) * 80 + (column - 1)) * 2);
}

inline std::string repeat(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// Parameter tables name their cases; gtest then prints the name, not raw bytes.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& param_info) {
    return param_info.param.name;
}
