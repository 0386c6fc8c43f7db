// The resource image: header, record walk, texts, and lookup by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/cfgmenus.h"
#include "menu/menu.h"
#include "tests/support/fresh_run.h"

namespace {

// Checks the menu image cfgmenus, its header, its chained records and the strings its items point
// to, and the lookups that read it. base() is the image's first byte, and offsets are measured
// from there. One test compares the whole image with a separate golden file; others pin sizes,
// texts and start values through menu_by_number, find_menu and the item accessors. Some tests
// write into the shared image, so the fixture resets it before each one. The hot key cases use
// plain strings and need no image.
const uint8_t* base() { return reinterpret_cast<const uint8_t*>(&cfgmenus); }
long offset_of(const Menu* menu) { return reinterpret_cast<const uint8_t*>(menu) - base(); }
std::string text(Menu* menu, uint8_t n) { return reinterpret_cast<const char*>(item_text(menu, n)); }
std::string help(Menu* menu, uint8_t n) { return reinterpret_cast<const char*>(item_help(menu, n)); }
// An item's strings lie back to back, so the action starts one past the help's NUL, even when the
// help is empty.
std::string action(Menu* menu, uint8_t n) {
    const char* h = reinterpret_cast<const char*>(item_help(menu, n));
    return h + std::strlen(h) + 1;
}

class Resource : public ::testing::Test {
  protected:
    void SetUp() override { reset_menus(); }
};

// The bytes of the reviewed image: hex pairs between each line's "offset:"
// and its "|" column; lines starting with "#" are comments.
std::vector<uint8_t> golden_image() {
    std::ifstream in(GOLDEN_IMAGE);
    // An ASSERT needs a void function, so a file that cannot be opened only records a failure here
    // and yields no bytes; the caller's size check then stops the test.
    EXPECT_TRUE(in) << GOLDEN_IMAGE;
    std::vector<uint8_t> bytes;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t from = line.find(':') + 1, to = line.find('|');
        std::istringstream hex(line.substr(from, to - from));
        // Reads into unsigned because extracting into a uint8_t would take one character rather
        // than a hex number. The loop ends when no pair is left.
        for (unsigned byte; hex >> std::hex >> byte;) bytes.push_back(static_cast<uint8_t>(byte));
    }
    return bytes;
}

// The whole resource against an image checked byte for byte by hand, so that
// a wrong byte in the menu table shows here although every other test reads
// the menus from that same table.
TEST_F(Resource, MatchesTheReviewedImageByteForByte) {
    const std::vector<uint8_t> golden = golden_image();
    // Has to stop the test on a wrong size, since the loop below reads the image at every golden
    // index.
    ASSERT_EQ(golden.size(), 4107u);
    std::string differences;
    int shown = 0;
    for (size_t i = 0; i < golden.size(); ++i) {
        // shown counts differing bytes only, because an equal byte short-circuits the condition.
        // The first 20 are listed; the text is then not empty, so the test fails however many more
        // are dropped.
        if (base()[i] == golden[i] || shown++ >= 20) continue;
        char line[64];
        std::snprintf(line, sizeof line, "offset %zu: %02X, reviewed %02X\n", i, base()[i], golden[i]);
        differences += line;
    }
    EXPECT_EQ(differences, "");
}

TEST_F(Resource, HeaderCarriesItsFixedBytes) {
    const uint8_t* b = base();
    EXPECT_STREQ(reinterpret_cast<const char*>(b), "\\cfgmenus.hot");
    // The name fills bytes 0 to 12; its NUL and the padding run on to byte 62.
    for (int i = 13; i < 63; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(b[63], 0x1A);
    EXPECT_EQ(b[64], 2);
    EXPECT_EQ(b[68], 2);
    EXPECT_EQ(b[69] | b[70] << 8, 12);  // menu_count
    EXPECT_EQ(b[71] | b[72] << 8, 1);   // start_menu
    const std::vector<uint8_t> designer = {0x02, 0x00, 0x00, 0x00, 0x0B, 0x10, 0x01, 0x00, 0x44};
    // The 9 listed bytes are followed by 22 zeros up to byte 103, so the first record can start at
    // 104.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(b[73 + i], i < 9 ? designer[i] : 0) << i;
}

TEST_F(Resource, RecordsFollowEachOtherToTheLastByte) {
    struct Row {
        const char* name;
        uint16_t size;
    };
    const Row rows[] = {{"MAIN", 397},     {"CONFIG", 2341}, {"PATH", 106},     {"FILES", 125},
                        {"FORMSIZE", 126}, {"READERR", 146}, {"WRITEERR", 146}, {"SAVE", 110},
                        {"QUIT", 111},     {"OPENERR", 143}, {"BADVER", 129},   {"RESTORE", 123}};
    long at = 104;
    for (uint16_t n = 1; n <= 12; ++n) {
        Menu* menu = menu_by_number(&cfgmenus, n);
        EXPECT_EQ(offset_of(menu), at) << n;
        EXPECT_STREQ(menu->name, rows[n - 1].name);
        EXPECT_EQ(+menu->record_size, rows[n - 1].size) << menu->name;
        EXPECT_EQ(menu->record_mark, 0x1A);
        // Each record_size leads to the next record: 104 + 397 puts CONFIG at 501, and the twelve
        // sizes together end exactly at 4107.
        at += menu->record_size;
    }
    EXPECT_EQ(at, 4107);
    EXPECT_EQ(CFGMENUS_SIZE, 4107);
    EXPECT_EQ(offset_of(menu_by_number(&cfgmenus, 12)), 3984);
    EXPECT_EQ(offset_of(menu_by_number(&cfgmenus, 1)), 104);
    // Number 0 yields the first menu, just as 1 does, rather than null.
    EXPECT_EQ(offset_of(menu_by_number(&cfgmenus, 0)), 104);
}

// Every text_offset must land on its own item's group: text, help, action, empty.
TEST_F(Resource, ItemStringsAreFoundThroughTheirOffsets) {
    Menu* main = find_menu(&cfgmenus, "MAIN");
    EXPECT_EQ(text(main, 1), std::string(" \x18\x19") + " Select Function   ENTER Execute");
    EXPECT_EQ(text(main, 2), "Modify Pelko Configuration Items");
    EXPECT_EQ(action(main, 2), "[Popup]   CONFIG");
    EXPECT_EQ(text(main, 6), "Quit Without Saving Changes");
    EXPECT_EQ(action(main, 6), "[File]    hot");
    for (uint8_t n = 1; n <= 6; ++n) EXPECT_EQ(help(main, n), "") << int(n);

    Menu* config = find_menu(&cfgmenus, "CONFIG");
    // In item 3 the value YES starts at offset 56 and underscores fill it up to 20 characters,
    // which makes 76.
    for (uint8_t n = 1; n <= 14; ++n) EXPECT_EQ(text(config, n).size(), 76u) << int(n);
    EXPECT_EQ(text(config, 3),
              "Display is \"flicker free\"                               YES_________________");
    EXPECT_EQ(help(config, 3), "  Select whether Pelko should slow down to prevent display \"snow\".");
    EXPECT_EQ(text(config, 8).substr(56), "\".\"_________________");
    EXPECT_EQ(action(config, 1), "[Popup]   PATH");
    EXPECT_EQ(action(config, 14), "[Popup]   FORMSIZE");
    EXPECT_EQ(help(config, 15), "   Return to the opening display selections.");
    EXPECT_EQ(action(config, 15), "[return]");
    EXPECT_EQ(text(config, 16), std::string(" \x18\x19") + " Select Item   ENTER Change Item");

    Menu* path = find_menu(&cfgmenus, "PATH");
    EXPECT_EQ(text(path, 1), "Enter new Pelko directory path");
    EXPECT_EQ(action(path, 1), "[Return]  ");
    EXPECT_EQ(text(path, 2), "->");
    Menu* badver = find_menu(&cfgmenus, "BADVER");
    EXPECT_EQ(text(badver, 2), "Program version number is incorrect.");
    EXPECT_EQ(menu_item(badver, 1)->width, 61);
    Menu* restore = find_menu(&cfgmenus, "RESTORE");
    EXPECT_EQ(text(restore, 1), "Throw away changes and restore defaults?");
    EXPECT_EQ(text(restore, 2), " Yes");
    EXPECT_EQ(text(restore, 3), " No");
}

// The last item's group comes first, right after the title and the empty
// second string; items 1, 2, ... follow without gaps up to record_size.
TEST_F(Resource, GroupsStartWithTheLastItem) {
    for (uint16_t m = 1; m <= 12; ++m) {
        Menu* menu = menu_by_number(&cfgmenus, m);
        const uint8_t count = menu->item_count;
        const char* record = reinterpret_cast<const char*>(menu);
        auto after_strings = [&](uint16_t at, int strings) {
            for (int i = 0; i < strings; ++i) at = static_cast<uint16_t>(at + std::strlen(record + at) + 1);
            return at;
        };
        // The strings begin after a 38-byte head and 8 bytes per item, which is offset 62 for
        // three items. Skipping the title and the empty second string gives the start of the last
        // item's group.
        uint16_t at = after_strings(static_cast<uint16_t>(38 + 8 * count), 2);
        EXPECT_EQ(+menu_item(menu, count)->text_offset, at) << menu->name;
        at = after_strings(at, 4);
        for (uint8_t n = 1; n < count; ++n) {
            EXPECT_EQ(+menu_item(menu, n)->text_offset, at) << menu->name << " item " << int(n);
            at = after_strings(at, 4);
        }
        EXPECT_EQ(at, +menu->record_size) << menu->name;
    }
}

TEST_F(Resource, RunTimeFieldsStartAsStored) {
    struct Row {
        const char* name;
        uint8_t current;
        uint16_t value;
        uint8_t result;
    };
    const Row rows[] = {{"MAIN", 2, 0xFF01, 1}, {"CONFIG", 1, 0xFF01, 2},  {"SAVE", 2, 0xFF01, 1},
                        {"QUIT", 3, 0xFF02, 1}, {"RESTORE", 3, 0xFF02, 1}, {"OPENERR", 1, 0, 1}};
    for (const Row& r : rows) {
        Menu* menu = find_menu(&cfgmenus, r.name);
        ASSERT_NE(menu, nullptr) << r.name;
        EXPECT_EQ(menu->current, r.current) << r.name;
        EXPECT_EQ(+menu->value, r.value) << r.name;
        EXPECT_EQ(menu->result, r.result) << r.name;
        EXPECT_EQ(+menu->value, +menu_item(menu, menu->current)->value) << r.name;
        EXPECT_EQ(menu_item(menu, menu->current)->item_flags & ITEM_INITIAL, ITEM_INITIAL) << r.name;
    }
}

TEST_F(Resource, ResetUndoesRunTimeChanges) {
    Menu* save = find_menu(&cfgmenus, "SAVE");
    save->current = 3;
    save->value = 0xFF02;
    item_text(find_menu(&cfgmenus, "CONFIG"), 2)[56] = 'X';
    reset_menus();
    // The pointer taken before the reset is used again, so the reset has to restore the bytes in
    // place.
    EXPECT_EQ(save->current, 2);
    EXPECT_EQ(+save->value, 0xFF01);
    EXPECT_EQ(item_text(find_menu(&cfgmenus, "CONFIG"), 2)[56], 'R');
}

TEST_F(Resource, FindMenuByName) {
    struct Case {
        const char* name;
        int number;  // 0: none
    };
    // Case is ignored for letters alone, and the full length must match, so a prefix or a trailing
    // blank finds nothing. '@', '[' and '{' sit right beside 'A', 'Z' and 'z' in ASCII and would
    // expose a case fold whose range is off by one.
    const Case cases[] = {
        {"MAIN", 1},     {"main", 1},     {"mAiN", 1},  {"restore", 12}, {"RESTORE", 12},
        {"FormSize", 5}, {"WRITEERR", 7}, {"QUIT ", 0}, {"", 0},         {"MAI", 0},
        {"MAINX", 0},    {"SAVE\x01", 0}, {"M@IN", 0},  {"[UIT", 0},     {"{uit", 0},
    };
    for (const Case& c : cases) {
        Menu* found = find_menu(&cfgmenus, c.name);
        // 0 cannot go to menu_by_number here, as that would return the first menu instead of none.
        Menu* expected = c.number == 0 ? nullptr : menu_by_number(&cfgmenus, static_cast<uint16_t>(c.number));
        EXPECT_EQ(found, expected) << '"' << c.name << '"';
    }
}

// A resource with no records: nothing after the header may be read.
TEST_F(Resource, FindMenuInAnEmptyResource) {
    MenuResource empty{};
    empty.menu_count = 0;
    EXPECT_EQ(find_menu(&empty, "MAIN"), nullptr);
    EXPECT_EQ(find_menu(&empty, ""), nullptr);
}

// Two records of one name: the later is found, because the search runs backwards.
TEST_F(Resource, FindMenuPrefersTheLaterOfTwoNames) {
    // Room for the 104-byte header and two SAVE records of 110 bytes, which start at 104 and 214.
    std::vector<uint8_t> image(104 + 2 * 110);
    std::memcpy(image.data(), &cfgmenus, 104);
    Menu* save = find_menu(&cfgmenus, "SAVE");
    std::memcpy(image.data() + 104, save, 110);
    std::memcpy(image.data() + 214, save, 110);
    // The copied header still counts 12 records; it must say 2, or the walk would run past the end
    // of the vector.
    image[69] = 2;
    image[70] = 0;
    auto* resource = reinterpret_cast<MenuResource*>(image.data());
    Menu* found = find_menu(resource, "save");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(found) - image.data(), 214);
}

TEST(FindHotKey, Cases) {
    struct Case {
        const char* text;
        uint8_t position;
        uint8_t length;
    };
    // Positions count from 1, and 0 means no hot key. Blanks and lower case letters are passed
    // over, and an F with a number such as 1, 9 or 10 counts as one function key. In "press F5"
    // the F is character 7 and the length is 2; "F10" gives length 3, but "F0" is just the letter
    // F.
    const Case cases[] = {
        {" Yes", 2, 1},       {"Modify Pelko Configuration Items", 1, 1},
        {"->", 1, 1},         {"only lower case", 0, 0},
        {"", 0, 0},           {"  [%Done", 0, 0},  // "%" ends the search
        {"  [x] Done", 5, 1},                      // only "[" is skipped, so "]" is the hot key
        {"F1 Help", 1, 2},    {"[F9]", 2, 2},
        {"F10 Quit", 1, 3},   {"F1x", 1, 2},
        {"F0", 1, 1},         {"FX", 1, 1},
        {"F", 1, 1},          {"press F5", 7, 2},
        {"x1", 2, 1},         {" \x18\x19 Select", 2, 1},
    };
    for (const Case& c : cases) {
        const HotKey hot = find_hot_key(reinterpret_cast<const uint8_t*>(c.text));
        EXPECT_EQ(int(hot.position), int(c.position)) << '"' << c.text << '"';
        // With no hot key the length is left open, so it is not compared.
        if (c.position != 0) {
            EXPECT_EQ(int(hot.length), int(c.length)) << '"' << c.text << '"';
        }
    }
}

}  // namespace
