// What a terminal smaller than the page shows: the part of the page that
// keeps the cursor in sight, and the notice of the size needed, never on the
// cursor's row.
#include "platform/mirror/screen_view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void put(CellPage* page, int row, int column, const std::string& text, uint8_t attribute = 0x1E) {
    for (size_t i = 0; i < text.size(); ++i)
        cell_page_store(page,
                           static_cast<uint32_t>((row * SCREEN_COLUMNS + column + static_cast<int>(i)) * 2),
                           static_cast<uint16_t>(attribute << 8 | static_cast<uint8_t>(text[i])));
}

void frame_row(CellPage* page, int row, uint8_t left, uint8_t line, uint8_t right) {
    put(page, row, 0,
        std::string(1, static_cast<char>(left)) + std::string(78, static_cast<char>(line)) +
            std::string(1, static_cast<char>(right)));
}

// Laid out like the menu of items with the path field open below it: a
// frame, text rows, three rows of blanks inside the frame at 17 to 19, and
// the field's box at 21 to 24, its text at row 23 from column 4.
CellPage field_page() {
    CellPage page;
    cell_page_clear(&page);
    frame_row(&page, 0, 0xDA, 0xC4, 0xBF);
    for (int row = 1; row < 21; ++row) {
        frame_row(&page, row, 0xB3, ' ', 0xB3);
        if (row < 17 || row > 19) put(&page, row, 2, "Item " + std::to_string(row) + std::string(60, '.'));
    }
    frame_row(&page, 21, 0xC9, 0xCD, 0xBB);
    frame_row(&page, 22, 0xBA, ' ', 0xBA);
    put(&page, 22, 3, "Enter new Pelko directory path");
    frame_row(&page, 23, 0xBA, ' ', 0xBA);
    put(&page, 23, 2, "->C:\\PELKO" + std::string(40, 'x') + "YZ");
    frame_row(&page, 24, 0xC8, 0xCD, 0xBC);
    return page;
}

// Text on every row, to the last column.
CellPage text_page() {
    CellPage page;
    cell_page_clear(&page);
    for (int row = 0; row < SCREEN_ROWS; ++row) put(&page, row, 0, std::string(SCREEN_COLUMNS, 'a' + row % 26));
    return page;
}

const CursorWish HIDDEN = {false, 0, 0};
const ScreenView NONE_BEFORE = {0, 0, -1};

struct ViewCase {
    const char* name;
    int rows, columns;
    CursorWish cursor;
    ScreenView before;
    ScreenView expected;
};

void expect_views(const CellPage& page, std::initializer_list<ViewCase> cases) {
    for (const ViewCase& c : cases) {
        ScreenView view = choose_view(page, c.rows, c.columns, c.cursor, c.before);
        EXPECT_EQ(view.top, c.expected.top) << c.name;
        EXPECT_EQ(view.left, c.expected.left) << c.name;
        EXPECT_EQ(view.notice_row, c.expected.notice_row) << c.name;
    }
}

TEST(ScreenView, TheViewKeepsTheCursorInSightAndTheNoticeOffItsRow) {
    expect_views(
        field_page(),
        {
            {"80x25: the page", 25, 80, {true, 23, 14}, NONE_BEFORE, {0, 0, -1}},
            {"larger: the page", 30, 100, {true, 23, 14}, NONE_BEFORE, {0, 0, -1}},
            {"80x24: the notice on the box's top line", 24, 80, {true, 23, 14}, NONE_BEFORE, {0, 0, 21}},
            {"80x24, no cursor", 24, 80, HIDDEN, NONE_BEFORE, {0, 0, 21}},
            {"80x24 after a scroll, no cursor: back to the corner", 24, 80, HIDDEN, {1, 0, 3}, {0, 0, 21}},
            {"60x15: the field's row at the bottom", 15, 60, {true, 23, 14}, NONE_BEFORE, {9, 0, 12}},
            {"60x15, typed past the right edge", 15, 60, {true, 23, 62}, NONE_BEFORE, {9, 20, 12}},
            {"40x10, typed past the right edge", 10, 40, {true, 23, 52}, NONE_BEFORE, {14, 39, 8}},
            {"60x15, still in sight: the view stays", 15, 60, {true, 23, 50}, {9, 20, 12}, {9, 20, 12}},
            {"60x15, back left of it", 15, 60, {true, 23, 14}, {9, 20, 12}, {9, 0, 12}},
            {"60x25: only sideways", 25, 60, {true, 23, 62}, NONE_BEFORE, {0, 20, 24}},
            {"80x3: the box's top line", 3, 80, {true, 23, 14}, NONE_BEFORE, {21, 0, 0}},
            {"80x2: text covered, not the cursor", 2, 80, {true, 23, 14}, NONE_BEFORE, {22, 0, 0}},
            {"80x1: the cursor's row and no notice", 1, 80, {true, 23, 14}, NONE_BEFORE, {23, 0, -1}},
            {"80x1, no cursor: the notice alone", 1, 80, HIDDEN, NONE_BEFORE, {0, 0, 0}},
            {"the cursor in the top row", 15, 60, {true, 0, 3}, NONE_BEFORE, {0, 0, 14}},
            {"no room at all", 0, 0, {true, 23, 14}, NONE_BEFORE, {0, 0, -1}},
        });
}

TEST(ScreenView, OnAPageOfTextTheNoticeTakesTheBottomRowOrTheTop) {
    expect_views(text_page(),
                 {
                     {"no cursor", 24, 80, HIDDEN, NONE_BEFORE, {0, 0, 23}},
                     {"cursor above the bottom row", 24, 80, {true, 10, 5}, NONE_BEFORE, {0, 0, 23}},
                     {"cursor in the bottom row", 24, 80, {true, 23, 5}, NONE_BEFORE, {0, 0, 0}},
                     {"cursor in the last page row", 15, 60, {true, 24, 79}, NONE_BEFORE, {10, 20, 0}},
                 });
}

struct Size {
    int rows, columns;
};

// Whatever the size and wherever the cursor: the rows shown are the page's
// at the view's place, the notice names the size needed on a row that is
// not the cursor's, and a cursor on the page is shown where its cell is.
TEST(ScreenView, EverySizeShowsThePageTheNoticeAndTheCursor) {
    const Size sizes[] = {{24, 80}, {15, 60}, {10, 40}, {25, 79},  {3, 80},  {2, 80}, {1, 80},
                          {1, 1},   {2, 4},   {25, 20}, {20, 120}, {24, 81}, {5, 200}};
    const CursorWish cursors[] = {HIDDEN,         {true, 0, 0},   {true, 23, 14}, {true, 23, 64},
                                  {true, 24, 79}, {true, 12, 40}, {true, 24, 0},  {true, 1, 79}};
    for (const CellPage& page : {field_page(), text_page()}) {
        for (Size size : sizes) {
            for (const CursorWish& cursor : cursors) {
                SCOPED_TRACE(testing::Message()
                             << size.columns << "x" << size.rows << " cursor " << cursor.visible << " "
                             << cursor.row << "," << cursor.column);
                ScreenView view = choose_view(page, size.rows, size.columns, cursor, NONE_BEFORE);
                CellPage shown;
                cell_page_clear(&shown);
                CursorWish shown_cursor;
                compose_view(page, view, size.rows, size.columns, cursor, &shown, &shown_cursor);
                int rows = size.rows < SCREEN_ROWS ? size.rows : SCREEN_ROWS;
                int columns = size.columns < SCREEN_COLUMNS ? size.columns : SCREEN_COLUMNS;
                ASSERT_GE(view.top, 0);
                ASSERT_GE(view.left, 0);
                ASSERT_LE(view.top + rows, SCREEN_ROWS);
                ASSERT_LE(view.left + columns, SCREEN_COLUMNS);
                bool smaller = size.rows < SCREEN_ROWS || size.columns < SCREEN_COLUMNS;
                bool cursor_alone = size.rows == 1 && cursor.visible;
                EXPECT_EQ(view.notice_row >= 0, smaller && !cursor_alone);
                std::string notice;
                for (int row = 0; row < rows; ++row)
                    for (int column = 0; column < columns; ++column) {
                        size_t at = static_cast<size_t>(row) * SCREEN_COLUMNS + column;
                        size_t from =
                            static_cast<size_t>(view.top + row) * SCREEN_COLUMNS + view.left + column;
                        if (row == view.notice_row) {
                            ASSERT_EQ(cell_attribute(shown, at), NOTICE_ATTRIBUTE);
                            notice += static_cast<char>(cell_char(shown, at));
                        } else {
                            ASSERT_EQ(cell_char(shown, at), cell_char(page, from))
                                << row << "," << column;
                            ASSERT_EQ(cell_attribute(shown, at), cell_attribute(page, from));
                        }
                    }
                if (view.notice_row >= 0 && columns >= 5) {
                    EXPECT_NE(notice.find("80x25"), std::string::npos) << notice;
                }
                EXPECT_EQ(shown_cursor.visible, cursor.visible);
                if (cursor.visible) {
                    EXPECT_EQ(shown_cursor.row, cursor.row - view.top);
                    EXPECT_EQ(shown_cursor.column, cursor.column - view.left);
                    EXPECT_NE(shown_cursor.row, view.notice_row);
                }
            }
        }
    }
}

TEST(ScreenView, TheNoticeSaysWhatFits) {
    struct {
        Size size;
        const char* text;
    } cases[] = {
        {{24, 80}, "This terminal is 80x24; pelkocfg needs 80x25 to show all of its screen"},
        {{15, 60}, "Terminal 60x15: pelkocfg needs 80x25"},
        {{10, 30}, "Needs 80x25, has 30x10"},
        {{10, 12}, "Needs 80x25"},
        {{10, 6}, "80x25"},
        {{10, 3}, "80x"},
    };
    CellPage page;
    cell_page_clear(&page);
    for (const auto& c : cases) {
        ScreenView view = choose_view(page, c.size.rows, c.size.columns, HIDDEN, NONE_BEFORE);
        CellPage shown;
        CursorWish shown_cursor;
        compose_view(page, view, c.size.rows, c.size.columns, HIDDEN, &shown, &shown_cursor);
        int columns = c.size.columns < SCREEN_COLUMNS ? c.size.columns : SCREEN_COLUMNS;
        std::string row;
        for (int column = 0; column < columns; ++column)
            row += static_cast<char>(
                cell_char(shown, static_cast<size_t>(view.notice_row) * SCREEN_COLUMNS + column));
        size_t start = row.find_first_not_of(' '), end = row.find_last_not_of(' ');
        ASSERT_NE(start, std::string::npos) << c.text;
        EXPECT_EQ(row.substr(start, end + 1 - start), c.text);
        EXPECT_LE(start, static_cast<size_t>(columns) - (end + 1)) << "centred: " << row;
    }
}

// The host's own notice (a file that cannot be saved) takes the notice row
// on a terminal of any size, but only a row with no text: with none free,
// it is not shown at all, and it is never on the cursor's row.
TEST(ScreenView, TheHostsNoticeNeverCoversText) {
    const CursorWish typing = {true, 24, 12};  // on the lowest free row
    struct {
        const char* name;
        CellPage page;
        int rows, columns;
        CursorWish cursor;
        int notice_row;
    } cases[] = {
        {"field page, 80x25", field_page(), 25, 80, HIDDEN, 24},
        {"field page, larger", field_page(), 50, 132, HIDDEN, 24},
        {"field page, typing", field_page(), 25, 80, typing, 21},
        {"text page, 80x25", text_page(), 25, 80, HIDDEN, -1},
        {"text page, 80x24", text_page(), 24, 80, HIDDEN, -1},
    };
    const char* const wordings[] = {"PELKO.COM is read-only here: changes cannot be saved", "Read-only",
                                    nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenView view = choose_view(c.page, c.rows, c.columns, c.cursor, NONE_BEFORE, true);
        EXPECT_EQ(view.notice_row, c.notice_row);
        CellPage shown;
        CursorWish shown_cursor;
        compose_view(c.page, view, c.rows, c.columns, c.cursor, &shown, &shown_cursor, wordings);
        if (c.notice_row < 0) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.bytes), sizeof shown.bytes),
                      std::string(reinterpret_cast<const char*>(c.page.bytes), sizeof c.page.bytes));
            continue;
        }
        std::string row;
        for (int column = 0; column < SCREEN_COLUMNS; ++column)
            row += static_cast<char>(
                cell_char(shown, static_cast<size_t>(c.notice_row) * SCREEN_COLUMNS + column));
        EXPECT_NE(row.find(wordings[0]), std::string::npos) << row;
        EXPECT_EQ(cell_attribute(shown, static_cast<size_t>(c.notice_row) * SCREEN_COLUMNS),
                  NOTICE_ATTRIBUTE);
        EXPECT_EQ(shown_cursor.visible, c.cursor.visible);
    }
    // On a narrow terminal the shorter wording.
    CellPage page = field_page();
    ScreenView view = choose_view(page, 25, 40, HIDDEN, NONE_BEFORE, true);
    CellPage shown;
    CursorWish shown_cursor;
    compose_view(page, view, 25, 40, HIDDEN, &shown, &shown_cursor, wordings);
    std::string row;
    for (int column = 0; column < 40; ++column)
        row += static_cast<char>(
            cell_char(shown, static_cast<size_t>(view.notice_row) * SCREEN_COLUMNS + column));
    EXPECT_NE(row.find("Read-only"), std::string::npos) << row;
    EXPECT_EQ(row.find("PELKO.COM"), std::string::npos) << row;
}

}  // namespace

namespace {

// Which page cell a terminal cell shows, for a press made on it: the same
// cell on a large terminal; on a small one the view's, never the notice.
TEST(ViewPageCell, ATerminalCellShowsThePageCellOfTheView) {
    int row = -1, column = -1;
    const ScreenView whole = {0, 0, -1};
    EXPECT_TRUE(view_page_cell(whole, 25, 80, 24, 79, &row, &column));
    EXPECT_EQ(row, 24);
    EXPECT_EQ(column, 79);
    EXPECT_FALSE(view_page_cell(whole, 40, 120, 25, 10, &row, &column)) << "below the page";
    EXPECT_FALSE(view_page_cell(whole, 40, 120, 10, 80, &row, &column)) << "right of the page";
    EXPECT_FALSE(view_page_cell(whole, 25, 80, -1, 0, &row, &column));

    const ScreenView moved = {3, 20, 21};  // a 60x24 terminal, following a field's cursor
    EXPECT_TRUE(view_page_cell(moved, 24, 60, 0, 0, &row, &column));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 20);
    EXPECT_FALSE(view_page_cell(moved, 24, 60, 21, 5, &row, &column)) << "the notice's row";
    EXPECT_FALSE(view_page_cell(moved, 24, 60, 24, 5, &row, &column)) << "past the rows shown";
    EXPECT_FALSE(view_page_cell(moved, 24, 60, 5, 60, &row, &column)) << "past the columns shown";
}

}  // namespace
