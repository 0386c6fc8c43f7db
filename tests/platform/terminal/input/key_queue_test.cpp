// Which of the keys decoded reach the program, and when.
#include "platform/terminal/input/key_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace {

void fill(KeyQueue* queue, const std::string& text, bool* repaint = nullptr) {
    bool ignored = false;
    size_t used = key_queue_fill(queue, reinterpret_cast<const uint8_t*>(text.data()), text.size(), true,
                                 repaint != nullptr ? repaint : &ignored);
    EXPECT_EQ(used, text.size());
}

// Takes keys as the program does, in a field or not as each key finds it.
std::vector<uint16_t> take_all(KeyQueue* queue, bool typing_in_field) {
    std::vector<uint16_t> keys;
    while (key_queue_ready(queue, typing_in_field)) keys.push_back(key_queue_take(queue));
    return keys;
}

const std::string PASTE_RY = "\x1b[200~RY\x1b[201~";

TEST(KeyQueue, APasteIsDroppedWholeOutsideAField) {
    KeyQueue queue;
    fill(&queue, PASTE_RY + "q" + PASTE_RY);
    EXPECT_EQ(take_all(&queue, false), std::vector<uint16_t>({0x1071}));
}

TEST(KeyQueue, APasteTypesIntoAField) {
    KeyQueue queue;
    fill(&queue, "x" + PASTE_RY);
    EXPECT_EQ(take_all(&queue, true), std::vector<uint16_t>({0x2D78, 0x1352, 0x1559}));
}

// The field ends with a key typed before the paste: the paste, decoded
// while the field was still open, is dropped all the same.
TEST(KeyQueue, WhereAPasteGoesIsDecidedWhenItsKeysAreTaken) {
    KeyQueue queue;
    fill(&queue, "a\r" + PASTE_RY + "b");
    ASSERT_TRUE(key_queue_ready(&queue, true));
    EXPECT_EQ(key_queue_take(&queue), 0x1E61);
    ASSERT_TRUE(key_queue_ready(&queue, true));
    EXPECT_EQ(key_queue_take(&queue), KEY_ENTER);
    EXPECT_EQ(take_all(&queue, false), std::vector<uint16_t>({0x3062}));
    // And the other way round: an Enter that opens a field lets the paste in.
    fill(&queue, "\r" + PASTE_RY);
    ASSERT_TRUE(key_queue_ready(&queue, false));
    EXPECT_EQ(key_queue_take(&queue), KEY_ENTER);
    EXPECT_EQ(take_all(&queue, true), std::vector<uint16_t>({0x1352, 0x1559}));
}

TEST(KeyQueue, CtrlLIsTakenOutAndAsksForARepaint) {
    KeyQueue queue;
    bool repaint = false;
    fill(&queue,
         "a\x0c"
         "b",
         &repaint);
    EXPECT_TRUE(repaint);
    EXPECT_EQ(take_all(&queue, false), std::vector<uint16_t>({0x1E61, 0x3062}));
    fill(&queue, "c", &repaint);
    EXPECT_FALSE(repaint);
}

// A paste whose end mark never comes: after the quiet time, keys count again.
TEST(KeyQueue, QuietEndsAPasteThatNeverEnds) {
    KeyQueue queue;
    fill(&queue, "\x1b[200~abc\x1b\x1b[B\r");
    EXPECT_TRUE(take_all(&queue, false).empty());
    fill(&queue, "\x1b[B");
    EXPECT_TRUE(take_all(&queue, false).empty()) << "still the paste";
    key_queue_quiet(&queue);
    fill(&queue, "\x1b[B\rq");
    EXPECT_EQ(take_all(&queue, false), std::vector<uint16_t>({KEY_DOWN, KEY_ENTER, 0x1071}));
}

// A paste that went quiet and goes on after the quiet time: its text is
// still no command outside a field, until its end mark or a key that is
// not text; a field still takes it.
TEST(KeyQueue, TheTextOfAStalledPasteStaysPasted) {
    struct Case {
        const char* name;
        std::string after_quiet;
        bool in_field;
        std::vector<uint16_t> keys;
    };
    const Case cases[] = {
        {"the rest of a paste in the menus", "SY\x1b[201~q", false, {0x1071}},
        {"the rest of a paste in a field", "SY\x1b[201~q", true, {0x1F53, 0x1559, 0x1071}},
        {"text before its end mark", "S Y", false, {}},
        {"an arrow ends it", "S\x1b[BY", false, {KEY_DOWN, 0x1559}},
        {"Enter ends it", "\ry", false, {KEY_ENTER, 0x1579}},
        {"Esc ends it", "\x1bY", false, {0x1500}},
        {"a function key ends it", "\x1bOPy", false, {KEY_F1, 0x1579}},
        {"a new paste", "\x1b[200~a\x1b[201~y", false, {0x1579}},
    };
    for (const Case& c : cases) {
        KeyQueue queue;
        fill(&queue, "\x1b[200~RY");
        EXPECT_EQ(take_all(&queue, c.in_field), c.in_field ? std::vector<uint16_t>({0x1352, 0x1559})
                                                             : std::vector<uint16_t>())
            << c.name;
        key_queue_quiet(&queue);
        fill(&queue, c.after_quiet);
        EXPECT_EQ(take_all(&queue, c.in_field), c.keys) << c.name;
    }
}

// A press is the user's own: it ends the stall as a key that is not text does.
TEST(KeyQueue, APressEndsAStalledPaste) {
    KeyQueue queue;
    queue.stream.mouse = true;
    fill(&queue, "\x1b[200~RY");
    key_queue_quiet(&queue);
    fill(&queue, "S\x1b[<0;4;2MY");
    EXPECT_TRUE(take_all(&queue, false).empty());
    StreamKey act;
    ASSERT_TRUE(key_queue_take_mouse(&queue, &act));
    EXPECT_EQ(act.mouse, MOUSE_PRESS);
    EXPECT_EQ(take_all(&queue, false), std::vector<uint16_t>({0x1559}));
}

}  // namespace

namespace {

// The mouse's acts wait in the queue in order with the keys: a key is not
// ready while one is first, and one is taken only when it is first.
TEST(KeyQueue, TheMouseWaitsInOrderWithTheKeys) {
    KeyQueue queue;
    queue.stream.mouse = true;
    fill(&queue, "a\x1b[<0;4;2M" + PASTE_RY + "\x1b[<65;1;1Mb");
    StreamKey act;
    EXPECT_FALSE(key_queue_take_mouse(&queue, &act)) << "a key first";
    ASSERT_TRUE(key_queue_ready(&queue, false));
    EXPECT_EQ(key_queue_take(&queue), 0x1E61);
    EXPECT_FALSE(key_queue_ready(&queue, false)) << "a press first";
    ASSERT_TRUE(key_queue_take_mouse(&queue, &act));
    EXPECT_EQ(act.mouse, MOUSE_PRESS);
    EXPECT_EQ(act.row, 2);
    EXPECT_EQ(act.column, 4);
    EXPECT_FALSE(key_queue_ready(&queue, false)) << "the paste dropped, the wheel first";
    ASSERT_TRUE(key_queue_take_mouse(&queue, &act));
    EXPECT_EQ(act.mouse, MOUSE_WHEEL_DOWN);
    EXPECT_EQ(take_all(&queue, false), std::vector<uint16_t>({0x3062}));
    EXPECT_FALSE(key_queue_take_mouse(&queue, &act));
}

}  // namespace
