/*
 * Checks the writers that put characters into text memory: where they clip, where they leave the
 * position, and how they wait for the display. Positions become 16-bit byte offsets, two bytes a
 * cell, so the 80 by 25 screen covers offsets 0 to 3999. Clip tests set a position, write, then
 * compare the stored offsets and the final out_offset. Retrace tests run the same writers with
 * waiting on, with waiting off and in monochrome, and look at the port reads and interrupt changes
 * recorded with the writes.
 */
#include <string>
#include <vector>

#include "screen/output.h"
#include "screen/script.h"
#include "screen_fixture.h"

namespace {

// Where a writer starts, what it should have stored and where the position ends.
struct ClipCase {
    const char* name;
    RowColumn at;
    std::string text;     // put_char: its first character; put_string: all of it
    uint16_t count;       // put_char_run only
    uint16_t first;       // offset of the first cell stored
    uint16_t cells;       // cells stored, contiguous from first
    uint16_t end_offset;  // out_offset afterwards
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class PutCharClip : public ScreenTest, public ::testing::WithParamInterface<ClipCase> {};
class PutStringClip : public ScreenTest, public ::testing::WithParamInterface<ClipCase> {};
class PutCharRunClip : public ScreenTest, public ::testing::WithParamInterface<ClipCase> {};

void expect_written(const ClipCase& c) {
    EXPECT_EQ(written_offsets(), offset_range(c.first, c.cells));
    EXPECT_EQ(video_state.out_offset, c.end_offset);
    // Clipping must happen in the writer itself: a store sent outside the screen and discarded
    // there would be counted as dropped.
    EXPECT_EQ(memory_counts().dropped, 0);
}

TEST_P(PutCharClip, WritesOnlyOnTheScreen) {
    const ClipCase& c = GetParam();
    set_position(c.at.row, c.at.column);
    put_char(static_cast<uint8_t>(c.text[0]));
    expect_written(c);
}

// Row 0 lies 160 bytes before the screen, and -160 in 16 bits is 0xFF60. As an unsigned offset
// that is past the end, so one upper limit covers both sides. A refused character does not advance
// the position.
INSTANTIATE_TEST_SUITE_P(Edges, PutCharClip,
                         ::testing::Values(ClipCase{"first_cell", {1, 1}, "a", 0, 0, 1, 2},
                                           ClipCase{"last_cell", {25, 80}, "a", 0, 3998, 1, 4000},
                                           ClipCase{"past_the_end", {26, 1}, "a", 0, 0, 0, 4000},
                                           ClipCase{"above_the_screen", {0, 1}, "a", 0, 0, 0, 0xFF60}),
                         case_name<ClipCase>);

TEST_P(PutStringClip, CutsAtTheEndAndReturnsPastTheNul) {
    const ClipCase& c = GetParam();
    set_position(c.at.row, c.at.column);
    const char* next = put_string(c.text.c_str());
    // The result is past the NUL even when the text was cut, so a caller can step through strings
    // stored one after another.
    EXPECT_EQ(next, c.text.c_str() + c.text.size() + 1);
    expect_written(c);
}

// From column 75 six cells remain, at offsets 3988 to 3998, and the position stops at 4000. The 81
// characters simply run on: the last is stored at offset 160, the first cell of row 2.
INSTANTIATE_TEST_SUITE_P(
    Edges, PutStringClip,
    ::testing::Values(ClipCase{"ten_from_row_25_column_75", {25, 75}, "0123456789", 0, 3988, 6, 4000},
                      ClipCase{"empty", {3, 3}, "", 0, 0, 0, offset_of(3, 3)},
                      ClipCase{"eighty_one_run_onto_row_2", {1, 1}, std::string(81, 'x'), 0, 0, 81, 162},
                      ClipCase{"past_the_end", {26, 1}, "abc", 0, 0, 0, 4000},
                      ClipCase{"above_the_screen", {0, 1}, "ab", 0, 0, 0, 0xFF60}),
    case_name<ClipCase>);

TEST_F(ScreenTest, PutStringStoresEveryByteAsAGlyphInOneAttribute) {
    select_attribute(2);
    set_position(2, 1);
    // Codes such as 0x0A and 0x0D are stored as glyphs and move nothing, so six bytes end at
    // column 7.
    put_string("\x07\x08\x09\x0A\x0D\xDB");
    const uint8_t expected[] = {0x07, 0x08, 0x09, 0x0A, 0x0D, 0xDB};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(memory_char(2, 1 + i), expected[i]);
        EXPECT_EQ(memory_attr(2, 1 + i), 0x70);
    }
    EXPECT_EQ(get_position().column, 7);
}

// Differs from put_string, which stores what fits: a run that would pass the end is refused
// entirely.
TEST_P(PutCharRunClip, IsWrittenWholeOrNotAtAllAndNeverMoves) {
    const ClipCase& c = GetParam();
    set_position(c.at.row, c.at.column);
    show_cursor();
    memory_clear_bios_log();
    put_char_run(' ', c.count);
    expect_written(c);
    EXPECT_EQ(memory_writes().size(), c.cells ? 1u : 0u);  // one block fill, or nothing
    EXPECT_TRUE(memory_bios_log().empty());                // no cursor move either
}

// The wrapping cases defeat a check on the 16-bit end offset. 0xFF60 + 2 * 80 is 0x10000, which
// becomes 0. A count of 0x8000 doubles to 0x10000, again 0. From offset 2, 0xFFFF cells end at 2 +
// 0x1FFFE, which also becomes 0. Each would look as if it ended on the screen, yet nothing may be
// stored.
INSTANTIATE_TEST_SUITE_P(
    Edges, PutCharRunClip,
    ::testing::Values(ClipCase{"full_screen", {1, 1}, "", 2000, 0, 2000, 0},
                      ClipCase{"one_too_many", {1, 1}, "", 2001, 0, 0, 0},
                      ClipCase{"two_at_the_last_cell", {25, 80}, "", 2, 0, 0, 3998},
                      ClipCase{"one_at_the_last_cell", {25, 80}, "", 1, 3998, 1, 3998},
                      ClipCase{"ends_exactly_at_the_end", {25, 79}, "", 2, 3996, 2, 3996},
                      ClipCase{"zero_count", {1, 1}, "", 0, 0, 0, 0},
                      ClipCase{"past_the_end", {26, 1}, "", 1, 0, 0, 4000},
                      // offset + 2 * count would wrap 16 bits to a small value
                      ClipCase{"above_the_screen_end_wraps_to_0", {0, 1}, "", 80, 0, 0, 0xFF60},
                      ClipCase{"count_0x8000_doubles_to_0", {1, 1}, "", 0x8000, 0, 0, 0},
                      ClipCase{"count_0xFFFF_wraps_to_the_start", {1, 2}, "", 0xFFFF, 0, 0, 2}),
    case_name<ClipCase>);

TEST_F(ScreenTest, FullClearWithoutWaitingIsOneFillOf2000Cells) {
    clear_screen();
    ASSERT_EQ(memory_writes().size(), 1u);
    EXPECT_TRUE(memory_writes()[0].fill);
    EXPECT_EQ(memory_writes()[0].offset, 0);
    EXPECT_EQ(memory_writes()[0].count, 2000);
    // A block fill counts its cells but no single stores, which shows that the clear did not go
    // cell by cell.
    EXPECT_EQ(memory_counts().stores, 0);
    EXPECT_EQ(memory_counts().cells, 2000);
}

// A writer and the number of cells it stores.
struct RetraceCase {
    const char* name;
    void (*write)();
    long cells;
};

// Captureless lambdas convert to the plain function pointer in RetraceCase. The cut string starts
// at column 79, so only two of its four characters are stored.
const RetraceCase retrace_cases[] = {
    {"put_char", [] { put_char('a'); }, 1},
    {"put_string", [] { put_string("hello"); }, 5},
    {"put_char_run", [] { put_char_run('-', 7); }, 7},
    {"put_string_cut_at_the_end",
     [] {
         set_position(25, 79);
         put_string("abcd");
     },
     2},
};

void PrintTo(const RetraceCase& c, std::ostream* out) { *out << c.name; }

class Retrace : public ScreenTest, public ::testing::WithParamInterface<RetraceCase> {};

TEST_P(Retrace, EveryCellWaitsForAFreshRetraceWithInterruptsOff) {
    start(3, true);
    // A retrace already under way, then a drawn line, then the next retrace.
    memory_set_status_sequence({1, 1, 0, 0, 1});
    GetParam().write();
    const std::vector<MemoryWrite>& writes = memory_writes();
    // With waiting on, even put_char_run must store cell by cell: its 7 cells are 7 writes, not
    // one fill.
    ASSERT_EQ(static_cast<long>(writes.size()), GetParam().cells);
    for (const MemoryWrite& w : writes) {
        EXPECT_FALSE(w.fill);
        // The two leading 1s are a retrace already running, which may be nearly over. The writer
        // lets it pass, sees 0 twice and stores only at the next 1, when a whole retrace lies
        // ahead.
        EXPECT_EQ(w.status_bits, "11001");
        EXPECT_FALSE(w.interrupts_enabled);
    }
    EXPECT_EQ(memory_counts().interrupt_disables, GetParam().cells);
    EXPECT_EQ(memory_counts().interrupt_enables, GetParam().cells);
    // An interrupt between seeing the retrace and storing could use up the retrace, so the port is
    // read only with interrupts off. They come back on after each cell, which keeps the time
    // without them short.
    EXPECT_EQ(memory_counts().status_reads_interrupts_on, 0);
    EXPECT_TRUE(memory_video().interrupts_enabled);
}

TEST_P(Retrace, NoWaitingMeansNoPortReadAndNoInterruptChange) {
    start(3, false);
    GetParam().write();
    EXPECT_EQ(memory_counts().cells, GetParam().cells);
    EXPECT_EQ(memory_counts().status_reads, 0);
    EXPECT_EQ(memory_counts().interrupt_disables, 0);
}

TEST_P(Retrace, MonochromeNeverReadsThePortEvenWhenAskedTo) {
    // Waiting is asked for here, but mode 7 writes to segment 0xB000 and must behave as if it were
    // off.
    start(7, true);
    GetParam().write();
    EXPECT_EQ(memory_counts().cells, GetParam().cells);
    EXPECT_EQ(memory_counts().status_reads, 0);
    EXPECT_EQ(memory_counts().interrupt_disables, 0);
    EXPECT_EQ(memory_writes()[0].segment, 0xB000);
}

INSTANTIATE_TEST_SUITE_P(Writers, Retrace, ::testing::ValuesIn(retrace_cases), case_name<RetraceCase>);

// The status bits recorded with each write tell whether it waited: only the middle one saw a 0
// followed by a 1, so the switch works in both directions without a restart.
TEST_F(ScreenTest, WaitingTakesEffectWithTheNextWrite) {
    put_char('a');
    set_snow_check(true);
    put_char('b');
    set_snow_check(false);
    put_char('c');
    const std::vector<MemoryWrite>& writes = memory_writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].status_bits, "");
    EXPECT_EQ(writes[1].status_bits, "01");
    EXPECT_EQ(writes[2].status_bits, "");
}

}  // namespace
