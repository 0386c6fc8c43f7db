// The program's twelve menus as readable data. menu_image.h lays them out
// as the resource bytes; nothing reads this table at run time.
#pragma once
#include <stdint.h>

#include "menu/menu.h"

// One line of a menu. The last two members have initialisers, so a row may stop after its text.
struct ItemEntry {
    // In each table the 0x40 bit stands on exactly one item, the one MENUS gives as current;
    // change the two together.
    uint8_t flags;
    // Added to the menu's left, as row is to its top. The marker takes the cell before: left 1 and
    // column 2 put the marker at 2 and the text at 3.
    uint8_t column;
    uint8_t row;
    // One less than the cells drawn for the text: width 5 gives six cells, the last of which can
    // hold the closing mark.
    uint8_t width;
    // What select_loop returns when the item is chosen. Esc returns 0, so a selectable item needs
    // another value to be told apart from it.
    uint16_t value;
    const char* text;
    const char* help = "";
    const char* action = "";
};

// The head of one menu and a link to its items. The members with initialisers come last, so the
// rows of MENUS can leave them out.
struct MenuEntry {
    const char* name;
    uint8_t left;
    uint8_t top;
    // The distance to the last column, not a count: left 1 and width 79 cover columns 1 to 80.
    // Height works the same way, so top 22 and height 3 cover rows 22 to 25.
    uint8_t width;
    uint8_t height;
    uint8_t frame_set;
    // Selects the case in draw_menu_window; a number outside 1 to 4 draws no box.
    uint8_t frame_style;
    uint8_t flags;
    // Used only when flags has MENU_HOT_HIGHLIGHT, and then not for the current item, which keeps
    // its bar.
    uint8_t hot_attr;
    // The item highlighted at first, counted from 1. It must name an existing item, as the key
    // searches start from it.
    uint8_t current;
    // Equals the value of the current item in every row of MENUS; keep it so when current changes.
    uint16_t value;
    // Only a starting state: the first key or press that is handled writes it anew.
    uint8_t result;
    // Left out of the window when it is longer than the span between the frame's sides.
    const char* title;
    const ItemEntry* items;
    uint8_t item_count;
    // Shared by every menu of the program.
    uint8_t fill_char = 0x20;
    // The attribute numbers from here to mark_attr are passed to select_attribute or draw_box
    // while attribute_base is in force, so they mean nothing without that base.
    uint8_t frame_attr = 1;
    uint8_t fill_attr = 1;
    // Colours both the title and the help line.
    uint8_t text_attr = 0;
    uint8_t item_attr = 1;
    uint8_t bar_attr = 2;
    // For items that cannot be selected, such as headings and key hints.
    uint8_t plain_attr = 0;
    uint8_t mark_attr = 3;
    uint8_t attribute_base = 4;
    // Lets an arrow with nothing further in its direction jump to the opposite end.
    uint8_t options = OPT_WRAP;
};

namespace menu_table {

// flags, column, row, width, value, text[, help[, action]]
inline constexpr ItemEntry MAIN_ITEMS[] = {
    {0x00, 2, 24, 76, 0x0000, " \x18\x19 Select Function   ENTER Execute"},
    {0x41, 23, 8, 37, 0xFF01, "Modify Pelko Configuration Items", "", "[Popup]   CONFIG"},
    {0x01, 23, 10, 37, 0xFF02, "Display Color Selection"},
    {0x01, 23, 12, 37, 0xFF03, "Restore Default Configuration"},
    {0x01, 23, 14, 37, 0xFF03, "Save Configuration and Exit", "", "[File]    hot"},
    {0x01, 23, 16, 37, 0xFF04, "Quit Without Saving Changes", "", "[File]    hot"},
};

// The settings from Display Type to Print Form Length end in a 20-character field filled up with
// underscores, so their values line up. A value is not an item number: 0xFF0F is skipped, and item
// 15 returns 0xFF10.
inline constexpr ItemEntry CONFIG_ITEMS[] = {
    {0x41, 2, 3, 76, 0xFF01, "Pelko Path    C:\\45678901234567890123456789012345678901234567890123456789012",
     "  Set the path where Pelko support files are stored.", "[Popup]   PATH"},
    {0x01, 2, 4, 76, 0xFF02, "Display Type                                            RGB/MONOCHROME______",
     "  Select the display type: RGB/monochrome or composite."},
    {0x01, 2, 5, 76, 0xFF03, "Display is \"flicker free\"                               YES_________________",
     "  Select whether Pelko should slow down to prevent display \"snow\"."},
    {0x01, 2, 6, 76, 0xFF04, "Audible Error Indicator                                 OFF_________________",
     "  Select whether Pelko beeps on exception conditions."},
    {0x01, 2, 7, 76, 0xFF05, "Directory Display Highlight Bar                         SCROLLING___________",
     "  Fix or scroll the highlight bar in the directory display."},
    {0x01, 2, 8, 76, 0xFF06, "Keep Filespec                                           YES_________________",
     "  Select whether the current filespec is kept when logging another disk."},
    {0x01, 2, 9, 76, 0xFF07, "File Display Format                                     1 COLUMN____________",
     "  Set the default file display to either 1, 2, or 3 column format."},
    {0x01, 2, 10, 76, 0xFF08,
     "Filename Separator                                      \".\"_________________",
     "  Set the filename/extension delimiter to either \".\" or space."},
    {0x01, 2, 11, 76, 0xFF09, "Small File Window Access                                NONSELECTABLE_______",
     "  Select whether the highlight bar should enter the small file window."},
    {0x01, 2, 12, 76, 0xFF0A, "System and Hidden File Access                           YES_________________",
     "  Select whether Pelko operates on system and hidden files."},
    {0x01, 2, 13, 76, 0xFF0B, "Sort Criteria                                           UNSORTED____________",
     "  Select the default sort criteria: name, extension, date, size, unsorted."},
    {0x01, 2, 14, 76, 0xFF0C, "Sort Order                                              DESCENDING__________",
     "  Set default sort order to either ascending or descending."},
    {0x01, 2, 15, 76, 0xFF0D, "Printer Redirection                                     STANDARD OUTPUT_____",
     "  Select print command output device: printer or standard output."},
    {0x01, 2, 16, 76, 0xFF0E, "Print Form Length                                       65,535 LINES________",
     "  Set lines per printed page.  0 means don't insert form feeds at all.", "[Popup]   FORMSIZE"},
    {0x01, 2, 20, 19, 0xFF10, "Return to Main Menu", "   Return to the opening display selections.",
     "[return]"},
    {0x00, 2, 24, 76, 0xFF01, " \x18\x19 Select Item   ENTER Change Item"},
};

// The prompts and message boxes: the message, then its second line.
inline constexpr ItemEntry PATH_ITEMS[] = {
    {0x40, 4, 1, 54, 0x0000, "Enter new Pelko directory path", "", "[Return]  "},
    {0x00, 4, 2, 73, 0x0000, "->"},
};
// The second line starts at column 1 + 4 = 5 and, with width 73, ends at 78, just inside the frame
// side that style 2 puts at 79.
inline constexpr ItemEntry FILES_ITEMS[] = {
    {0x40, 4, 1, 54, 0x0000, "Enter new file/directory capacity (100 to 65,535)", "", "[Return]  "},
    {0x00, 4, 2, 73, 0x0000, "->"},
};
inline constexpr ItemEntry FORMSIZE_ITEMS[] = {
    {0x40, 4, 1, 54, 0x0000, "Enter new print form length in lines (0 to 65,535)", "", "[Return]  "},
    {0x00, 4, 2, 73, 0x0000, "->"},
};
// With top 12 the two lines land on rows 13 and 14, between the borders on 12 and 15.
inline constexpr ItemEntry READERR_ITEMS[] = {
    {0x40, 4, 1, 54, 0x0000, "Error reading PELKO.COM file."},
    {0x00, 4, 2, 60, 0x0000, "File is either corrupted, or is an incorrect version."},
};
inline constexpr ItemEntry WRITEERR_ITEMS[] = {
    {0x40, 4, 1, 54, 0x0000, "Error updating PELKO.COM file."},
    {0x00, 4, 2, 60, 0x0000, "File is either corrupted or is an incorrect version."},
};
inline constexpr ItemEntry OPENERR_ITEMS[] = {
    {0x40, 4, 1, 54, 0x0000, "Can't open PELKO.COM file."},
    {0x00, 4, 2, 60, 0x0000, "This file must be in the default drive and directory."},
};
inline constexpr ItemEntry BADVER_ITEMS[] = {
    {0x40, 4, 1, 61, 0x0000, "Error reading PELKO.COM file."},
    {0x00, 4, 2, 60, 0x0000, "Program version number is incorrect."},
};

// The Yes/No questions; the leading space puts the hot key on the second character.
inline constexpr ItemEntry SAVE_ITEMS[] = {
    {0x00, 9, 1, 28, 0x0000, "Save configuration changes?"},
    {0x41, 14, 3, 5, 0xFF01, " Yes"},
    {0x01, 28, 3, 4, 0xFF02, " No"},
};
// MENUS starts this question on item 3, " No", so Enter alone returns 0xFF02 and does not confirm.
inline constexpr ItemEntry QUIT_ITEMS[] = {
    {0x00, 9, 1, 28, 0x0000, "Quit and throw away changes?"},
    {0x01, 14, 3, 5, 0xFF01, " Yes"},
    {0x41, 28, 3, 4, 0xFF02, " No"},
};
// The question runs from column 19 + 3 = 22 to 63, and the frame's right side is at 64, so a
// longer one needs a wider window.
inline constexpr ItemEntry RESTORE_ITEMS[] = {
    {0x00, 3, 1, 41, 0x0000, "Throw away changes and restore defaults?"},
    {0x01, 14, 3, 5, 0xFF01, " Yes"},
    {0x41, 28, 3, 4, 0xFF02, " No"},
};

// Taking the array by reference keeps its length, so item_count follows the rows by itself. The
// cast limits a menu to 255 items.
template <int N>
constexpr uint8_t count(const ItemEntry (&)[N]) {
    return static_cast<uint8_t>(N);
}

// name, left, top, width, height, frame set, frame style, flags, hot attr, current, value, result, title
inline constexpr MenuEntry MENUS[] = {
    {"MAIN", 1, 1, 79, 23, 1, 2, 0x0D, 0, 2, 0xFF01, 0x01,
     "Pelko  Configuration  Utility                              Version 1.0", MAIN_ITEMS, count(MAIN_ITEMS)},
    {"CONFIG", 1, 1, 79, 23, 1, 1, 0x19, 1, 1, 0xFF01, 0x02, "Pelko Configuration Items", CONFIG_ITEMS,
     count(CONFIG_ITEMS)},
    {"PATH", 1, 22, 79, 3, 2, 2, 0x05, 0, 1, 0x0000, 0x01, "", PATH_ITEMS, count(PATH_ITEMS)},
    {"FILES", 1, 22, 79, 3, 2, 2, 0x05, 0, 1, 0x0000, 0x01, "", FILES_ITEMS, count(FILES_ITEMS)},
    {"FORMSIZE", 1, 22, 79, 3, 2, 2, 0x05, 0, 1, 0x0000, 0x01, "", FORMSIZE_ITEMS, count(FORMSIZE_ITEMS)},
    {"READERR", 1, 12, 79, 3, 2, 2, 0x05, 0, 1, 0x0000, 0x01, "", READERR_ITEMS, count(READERR_ITEMS)},
    {"WRITEERR", 1, 12, 79, 3, 2, 2, 0x05, 0, 1, 0x0000, 0x01, "", WRITEERR_ITEMS, count(WRITEERR_ITEMS)},
    {"SAVE", 19, 19, 46, 4, 2, 2, 0x05, 0, 2, 0xFF01, 0x01, "", SAVE_ITEMS, count(SAVE_ITEMS)},
    {"QUIT", 19, 19, 46, 4, 2, 2, 0x05, 0, 3, 0xFF02, 0x01, "", QUIT_ITEMS, count(QUIT_ITEMS)},
    {"OPENERR", 1, 12, 79, 3, 2, 2, 0x05, 0, 1, 0x0000, 0x01, "", OPENERR_ITEMS, count(OPENERR_ITEMS)},
    {"BADVER", 1, 12, 79, 3, 2, 2, 0x05, 0, 1, 0x0000, 0x01, "", BADVER_ITEMS, count(BADVER_ITEMS)},
    {"RESTORE", 19, 19, 46, 4, 2, 2, 0x05, 0, 3, 0xFF02, 0x01, "", RESTORE_ITEMS, count(RESTORE_ITEMS)},
};

}  // namespace menu_table
