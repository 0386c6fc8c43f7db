// Menus drawn on a blank screen: windows, titles, items, help lines and marks.
#include <string>

#include "menu_screen.h"
#include "tests/support/fresh_run.h"

namespace {

const std::string MAIN_TITLE = "Pelko  Configuration  Utility                              Version 1.0";

class MenuDisplay : public MenuScreen {};

// A row of the single-line frame crossed by a divider, from left to right.
void divider(Picture& p, int row, int left, int right, uint8_t edge, uint8_t attr, uint8_t tee_l = 0xC3,
             uint8_t tee_r = 0xB4) {
    p.put(row, left, tee_l, attr);
    p.fill(row, left + 1, row, right - 1, edge, attr);
    p.put(row, right, tee_r, attr);
}

// An item: marker cell and width + 1 text cells in one attribute.
void item(Picture& p, int row, int marker, int cells, const std::string& text, uint8_t attr) {
    p.fill(row, marker, row, marker + cells, ' ', attr);
    p.text(row, marker + 1, text, attr);
}

TEST_F(MenuDisplay, MainMenuOnABlankScreen) {
    show_menu(menu("MAIN"));

    Picture p;
    p.box(1, 1, 24, 80, BLANKS, A1, 0);  // a blank column outside each side of the frame
    p.box(1, 2, 24, 79, SINGLE, A1, ' ');
    divider(p, 3, 2, 79, 0xC4, A1);
    p.text(2, 6, MAIN_TITLE, A0);
    item(p, 25, 2, 77, " \x18\x19 Select Function   ENTER Execute", A0);
    item(p, 9, 23, 38, "Modify Pelko Configuration Items", A2);
    const char* others[] = {"Display Color Selection", "Restore Default Configuration",
                            "Save Configuration and Exit", "Quit Without Saving Changes"};
    for (int i = 0; i < 4; ++i) {
        item(p, 11 + 2 * i, 23, 38, others[i], A1);
        p.attr(11 + 2 * i, 24, 1, A0);  // the hot key
    }
    EXPECT_EQ(p.differences(), "");

    EXPECT_EQ(memory_attr(9, 23), A2);
    EXPECT_EQ(memory_attr(9, 61), A2);
    EXPECT_EQ(memory_attr(9, 62), A1);
    EXPECT_EQ(screen_text(2, 6, 5), "Pelko");
    EXPECT_EQ(memory_char(3, 2), 0xC3);
    EXPECT_EQ(memory_char(3, 79), 0xB4);
}

TEST_F(MenuDisplay, ConfigMenuOnABlankScreen) {
    Menu* config = menu("CONFIG");
    show_menu(config);

    Picture p;
    p.box(1, 1, 24, 80, SINGLE, A1, ' ');
    divider(p, 3, 1, 80, 0xC4, A1);
    divider(p, 22, 1, 80, 0xC4, A1);  // above the help line
    p.text(2, 29, "Pelko Configuration Items", A0);
    for (uint8_t n = 1; n <= 14; ++n)
        item(p, 3 + n, 2, 77, reinterpret_cast<const char*>(item_text(config, n)), n == 1 ? A2 : A1);
    item(p, 21, 2, 20, "Return to Main Menu", A1);
    item(p, 25, 2, 77, " \x18\x19 Select Item   ENTER Change Item", A0);
    p.fill(23, 3, 23, 78, ' ', A0);
    p.text(23, 3, "  Set the path where Pelko support files are stored.", A0);
    EXPECT_EQ(p.differences(), "");
}

TEST_F(MenuDisplay, SaveQuestionOnABlankScreen) {
    show_menu(menu("SAVE"));

    Picture p;
    p.box(19, 19, 23, 65, BLANKS, A1, 0);
    p.box(19, 20, 23, 64, DOUBLE, A1, ' ');
    item(p, 20, 27, 29, "Save configuration changes?", A0);
    item(p, 22, 32, 6, " Yes", A2);
    item(p, 22, 46, 5, " No", A1);
    p.attr(22, 48, 1, A0);
    EXPECT_EQ(p.differences(), "");
}

TEST_F(MenuDisplay, MessageBoxOnABlankScreen) {
    show_menu(menu("READERR"));

    Picture p;
    p.box(12, 1, 15, 80, BLANKS, A1, 0);
    p.box(12, 2, 15, 79, DOUBLE, A1, ' ');
    item(p, 13, 4, 55, "Error reading PELKO.COM file.", A0);
    item(p, 14, 4, 61, "File is either corrupted, or is an incorrect version.", A0);
    EXPECT_EQ(p.differences(), "");
}

// The prompt line's attribute stays selected, for the field typed after it;
// the caller's attribute base comes back.
TEST_F(MenuDisplay, LeavesTheLastAttributeSelectedAndTheBaseAsItWas) {
    set_attribute_base(8);
    show_menu(menu("PATH"));
    EXPECT_EQ(video_state.attr_base, 8);
    EXPECT_EQ(video_state.cur_attr, A0);

    show_menu(menu("MAIN"));
    EXPECT_EQ(video_state.attr_base, 8);
    EXPECT_EQ(video_state.cur_attr, A2);  // the bar, drawn last
    EXPECT_EQ(video_state.cur_index, 2);

    draw_menu_window(menu("SAVE"));
    EXPECT_EQ(video_state.attr_base, 8);
    EXPECT_EQ(video_state.cur_attr, A1);  // the frame
}

// Styles 1 to 4 and an unknown one, on MAIN's geometry with a visible fill character.
TEST_F(MenuDisplay, FrameStyles) {
    const uint8_t FILL = 0xB0;
    for (uint8_t style : {1, 2, 3, 4, 9}) {
        SCOPED_TRACE(style);
        SetUp();
        Menu* main = menu("MAIN");
        main->frame_style = style;
        main->fill_char = FILL;
        draw_menu_window(main);

        Picture p;
        int tl = 1, tr = 80;
        switch (style) {
            case 1:
                p.box(1, 1, 24, 80, SINGLE, A1, FILL);
                break;
            case 2:
                p.box(1, 1, 24, 80, BLANKS, A1, 0);
                p.box(1, 2, 24, 79, SINGLE, A1, FILL);
                tl = 2, tr = 79;
                break;
            case 3:
                p.box(1, 2, 24, 79, BLANKS, A1, FILL);
                p.box(1, 1, 24, 80, SINGLE, A1, 0);
                break;
            case 4:
                p.fill(1, 1, 24, 80, FILL, A1);
                break;
        }
        if (style != 4) {                                  // style 4 goes straight to the title
            const uint8_t attr = style == 9 ? BLANK : A1;  // in whatever is selected
            divider(p, 3, tl, tr, 0xC4, attr);
            p.fill(2, tl + 1, 2, tr - 1, ' ', attr);
        }
        p.text(2, 6, MAIN_TITLE, A0);
        EXPECT_EQ(p.differences(), "");
    }
}

// The title divider takes the bottom edge, the help rule the top edge.
TEST_F(MenuDisplay, DividersTakeTheEdgesOfTheFrameSet) {
    Menu* config = menu("CONFIG");
    config->frame_set = FRAME_BLOCK;
    draw_menu_window(config);
    EXPECT_EQ(screen_text(1, 1, 3), "\xDB\xDF\xDF");
    EXPECT_EQ(screen_text(24, 1, 3), "\xDB\xDC\xDC");
    EXPECT_EQ(screen_text(3, 1, 3), "\xDB\xDC\xDC");
    EXPECT_EQ(screen_text(3, 79, 2), "\xDC\xDB");
    EXPECT_EQ(screen_text(22, 1, 3), "\xDB\xDF\xDF");
}

// MAIN's frame is set in, so the title bounds are left + 1 and R - 1.
TEST_F(MenuDisplay, TitleFitsTheBoundsOrIsNotDrawn) {
    Menu* main = menu("MAIN");
    main->width = 72;  // bounds 2 and 72: exactly 70 between them
    draw_menu_window(main);
    EXPECT_EQ(screen_text(2, 3, 70), MAIN_TITLE);  // its last character lands on the bound
    EXPECT_EQ(memory_attr(2, 3), A0);
    EXPECT_EQ(memory_attr(2, 72), A0);
    EXPECT_EQ(memory_attr(2, 73), A1);

    SetUp();
    main = menu("MAIN");
    main->width = 71;
    draw_menu_window(main);
    EXPECT_EQ(screen_text(2, 3, 68), std::string(68, ' '));
    for (int c = 1; c <= 80; ++c) EXPECT_NE(memory_attr(2, c), A0) << c;
}

TEST_F(MenuDisplay, ItemTextIsCutOrPaddedToWidthPlusOne) {
    Menu* main = menu("MAIN");
    menu_item(main, 3)->width = 5;
    draw_menu_item(main, 3);
    EXPECT_EQ(screen_text(11, 23, 8), " Displa ");
    EXPECT_EQ(memory_attr(11, 29), A1);
    EXPECT_EQ(memory_attr(11, 30), BLANK);  // untouched

    memory_fill_buffer('X', 0x07);
    menu_item(main, 3)->width = 37;
    draw_menu_item(main, 3);
    EXPECT_EQ(screen_text(11, 22, 41), "X Display Color Selection" + std::string(15, ' ') + "X");
}

// A pad that would cross the last cell of the screen is cut there instead
// of being dropped, so nothing old shows through on the bottom row.
TEST_F(MenuDisplay, PaddingStopsAtTheEndOfTheScreen) {
    const std::string status = " \x18\x19 Select Function   ENTER Execute";
    memory_fill_buffer('X', 0x07);
    Menu* main = menu("MAIN");
    menu_item(main, 1)->width = 79;  // 80 cells from column 3: two past the end
    draw_menu_item(main, 1);
    EXPECT_EQ(screen_text(25, 2, 79), " " + status + std::string(78 - status.size(), ' '));
    for (int c = 2; c <= 80; ++c) EXPECT_EQ(memory_attr(25, c), A0) << c;
    EXPECT_EQ(memory_counts().dropped, 0);

    // The help line the same way: CONFIG moved down two rows and right by
    // four puts its help row on row 25, columns 7 to 82.
    const std::string help = "  Set the path where Pelko support files are stored.";
    memory_fill_buffer('X', 0x07);
    Menu* config = menu("CONFIG");
    config->top = 3;
    config->left = 5;
    draw_menu_item(config, 1);
    EXPECT_EQ(screen_text(25, 6, 75), "X" + help + std::string(74 - help.size(), ' '));
    for (int c = 7; c <= 80; ++c) EXPECT_EQ(memory_attr(25, c), A0) << c;

    // A pad that ends on the last cell is written as before.
    memory_fill_buffer('X', 0x07);
    main = menu("MAIN");
    menu_item(main, 1)->width = 77;
    draw_menu_item(main, 1);
    EXPECT_EQ(screen_text(25, 3, 78), status + std::string(78 - status.size(), ' '));
}

// With fill character 0 the interior keeps what was there, and so does the
// row of the title outside the title itself.
TEST_F(MenuDisplay, FillCharacterZeroLeavesTheInteriorAlone) {
    for (uint8_t style : {1, 2, 3, 4}) {
        SCOPED_TRACE(style);
        SetUp();
        memory_fill_buffer('X', 0x07);
        Menu* main = menu("MAIN");
        main->frame_style = style;
        main->fill_char = 0;
        draw_menu_window(main);

        Picture p('X', 0x07);
        int tl = 1, tr = 80;
        switch (style) {
            case 1:
                p.box(1, 1, 24, 80, SINGLE, A1, 0);
                break;
            case 2:
                p.box(1, 1, 24, 80, BLANKS, A1, 0);
                p.box(1, 2, 24, 79, SINGLE, A1, 0);
                tl = 2, tr = 79;
                break;
            case 3:
                p.box(1, 2, 24, 79, BLANKS, A1, 0);
                p.box(1, 1, 24, 80, SINGLE, A1, 0);
                break;
        }
        if (style != 4) divider(p, 3, tl, tr, 0xC4, A1);
        p.text(2, 6, MAIN_TITLE, A0);
        EXPECT_EQ(p.differences(), "");
    }
}

// On a monochrome adapter the menus take their attributes from the
// monochrome half of the table and go to the monochrome buffer.
TEST_F(MenuDisplay, MainMenuOnTheMonochromeHalf) {
    fresh_run(MODE_MONO);
    screen_init();
    set_snow_check(false);
    hide_cursor();
    blank_screen();
    const uint8_t M0 = 0x01, M1 = 0x09, M2 = 0x78, M3 = 0xF0;
    const uint8_t group1[] = {M0, M1, M2, M3};
    for (int i = 0; i < 4; ++i) attribute_table[4 + i] = group1[i];
    memory_clear_writes();
    show_menu(menu("MAIN"));

    Picture p(0x0F);  // blank_screen's index 0 of the monochrome half
    p.box(1, 1, 24, 80, BLANKS, M1, 0);
    p.box(1, 2, 24, 79, SINGLE, M1, ' ');
    divider(p, 3, 2, 79, 0xC4, M1);
    p.text(2, 6, MAIN_TITLE, M0);
    item(p, 25, 2, 77, " \x18\x19 Select Function   ENTER Execute", M0);
    item(p, 9, 23, 38, "Modify Pelko Configuration Items", M2);
    const char* others[] = {"Display Color Selection", "Restore Default Configuration",
                            "Save Configuration and Exit", "Quit Without Saving Changes"};
    for (int i = 0; i < 4; ++i) {
        item(p, 11 + 2 * i, 23, 38, others[i], M1);
        p.attr(11 + 2 * i, 24, 1, M0);
    }
    EXPECT_EQ(p.differences(), "");
    for (const MemoryWrite& w : memory_writes()) ASSERT_EQ(w.segment, SEGMENT_MONO);
    EXPECT_EQ(memory_char(2, 6, SEGMENT_COLOUR), ' ') << "nothing reaches the colour buffer";
}

TEST_F(MenuDisplay, LeadingPercentIsDroppedUnlessLiteral) {
    Menu* main = menu("MAIN");
    item_text(main, 3)[0] = '%';
    draw_menu_item(main, 3);
    EXPECT_EQ(screen_text(11, 24, 39), "isplay Color Selection" + std::string(17, ' '));
    EXPECT_EQ(memory_attr(11, 24), A1);  // "%" ends the hot-key search

    main->flags |= MENU_LITERAL;
    draw_menu_item(main, 3);
    EXPECT_EQ(screen_text(11, 24, 24), "%isplay Color Selection ");

    Menu* config = menu("CONFIG");
    const_cast<uint8_t*>(item_help(config, 1))[0] = '%';
    draw_menu_item(config, 1);
    EXPECT_EQ(screen_text(23, 3, 52), " Set the path where Pelko support files are stored. ");
}

TEST_F(MenuDisplay, BracketsAndMarks) {
    Menu* save = menu("SAVE");
    save->options |= OPT_BRACKETS;
    show_menu(save);
    EXPECT_EQ(memory_char(20, 27), 0xAE);  // plain items get brackets too
    EXPECT_EQ(memory_char(20, 56), 0xAF);
    EXPECT_EQ(memory_attr(20, 56), A0);
    EXPECT_EQ(screen_text(22, 46, 6), "\xAE No \xAF");
    EXPECT_EQ(memory_attr(22, 51), A1);
    EXPECT_EQ(screen_text(22, 32, 7), "\x10 Yes \x11");  // the current item: marks instead
    EXPECT_EQ(memory_attr(22, 32), A3);
    EXPECT_EQ(memory_attr(22, 33), A2);
    EXPECT_EQ(memory_attr(22, 38), A3);

    SetUp();
    Menu* main = menu("MAIN");
    main->flags |= MENU_MARKS;
    show_menu(main);
    EXPECT_EQ(memory_char(9, 23), 0x10);
    EXPECT_EQ(memory_char(9, 61), 0x11);
    EXPECT_EQ(memory_attr(9, 61), A3);
    EXPECT_EQ(memory_char(11, 23), ' ');
    EXPECT_EQ(memory_char(11, 61), ' ');

    // A plain current item is still the current one: it gets the marks, in its plain attribute.
    SetUp();
    Menu* box = menu("READERR");
    box->flags |= MENU_MARKS;
    show_menu(box);
    EXPECT_EQ(memory_char(13, 4), 0x10);
    EXPECT_EQ(memory_char(13, 59), 0x11);
    EXPECT_EQ(memory_attr(13, 59), A3);
    EXPECT_EQ(memory_attr(13, 5), A0);
    EXPECT_EQ(memory_char(14, 4), ' ');
}

TEST_F(MenuDisplay, HelpLineRules) {
    const std::string help1 = "  Set the path where Pelko support files are stored.";
    Menu* config = menu("CONFIG");
    show_menu(config);
    EXPECT_EQ(screen_text(23, 3, 76), help1 + std::string(76 - help1.size(), ' '));
    EXPECT_EQ(memory_attr(23, 78), A0);
    EXPECT_EQ(memory_attr(23, 79), A1);

    // An empty help line leaves the one before it showing.
    const_cast<uint8_t*>(item_help(config, 2))[0] = 0;
    config->current = 2;
    draw_menu_item(config, 2);
    EXPECT_EQ(screen_text(23, 3, 52), help1);

    SetUp();
    config = menu("CONFIG");
    config->flags |= MENU_NO_HELP;
    show_menu(config);
    EXPECT_EQ(screen_text(23, 2, 78), std::string(78, ' '));
    EXPECT_EQ(memory_attr(23, 3), A1);

    // The help row is width - 3 cells wide; at a width of 3 there is none.
    for (uint8_t width : {3, 4}) {
        SetUp();
        config = menu("CONFIG");
        config->width = width;
        draw_menu_item(config, 1);
        EXPECT_EQ(memory_attr(23, 3), width == 4 ? A0 : BLANK) << int(width);
        EXPECT_EQ(memory_attr(23, 4), BLANK) << int(width);
    }
}

TEST_F(MenuDisplay, HotKeysHighlightOnlySelectableItemsThatAreNotCurrent) {
    Menu* main = menu("MAIN");
    main->hot_attr = 3;
    const char f10[] = "[F10] ";
    for (int i = 0; i < 6; ++i) item_text(main, 4)[i] = static_cast<uint8_t>(f10[i]);
    menu_item(main, 3)->item_flags = ITEM_REACHABLE;  // drawn like a plain item
    show_menu(main);

    EXPECT_EQ(screen_text(13, 24, 6), "[F10] ");
    EXPECT_EQ(memory_attr(13, 24), A1);
    for (int c = 25; c <= 27; ++c) EXPECT_EQ(memory_attr(13, c), A3) << c;
    EXPECT_EQ(memory_attr(13, 28), A1);
    for (int c = 23; c <= 61; ++c) EXPECT_EQ(memory_attr(11, c), A0) << c;
    EXPECT_EQ(memory_attr(9, 24), A2);   // the current item keeps the bar
    EXPECT_EQ(memory_attr(15, 24), A3);  // S
    EXPECT_EQ(memory_attr(25, 4), A0);   // the plain status text has none
}

TEST_F(MenuDisplay, ItemNumbersOutsideTheMenuDrawNothing) {
    draw_menu_item(menu("MAIN"), 0);
    draw_menu_item(menu("MAIN"), 7);
    EXPECT_EQ(memory_counts().cells, 0);
}

TEST_F(MenuDisplay, StatusLineAndBanner) {
    Menu* save = menu("SAVE");
    save->options |= OPT_STATUS_LINE;
    save->flags |= MENU_BANNER;
    show_menu(save);

    const uint8_t caller_index1 = 0x03;  // group 0, index 1: the caller's group
    EXPECT_EQ(memory_char(24, 1), 0xC4);
    EXPECT_EQ(memory_attr(24, 80), caller_index1);
    EXPECT_EQ(screen_text(25, 1, 24), " ARROWS point to an item");
    EXPECT_EQ(memory_char(25, 80), ' ');
    EXPECT_EQ(memory_attr(25, 80), caller_index1);

    EXPECT_EQ(screen_text(6, 75, 4), "(tm)");
    EXPECT_EQ(memory_attr(6, 75), A0);
    EXPECT_EQ(memory_attr(1, 50), A0);
    EXPECT_EQ(memory_attr(1, 49), BLANK);
    EXPECT_EQ(video_state.attr_base, 0);
}

}  // namespace
