// The input contract of platform/keyboard.h and platform/mouse.h, on the
// smallest host that keeps it: keys and the mouse's acts in the user's
// order, a key waiting only while it is first, nothing behind a key given
// by the mouse, and the mouse's part dropped where no driver listens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/memory/memory_host.h"
#include "platform/mouse.h"

namespace {

// What the core finds, asking as screen/input.cpp does: a key when one
// waits, else the mouse. "key 1C0D", "press 16,8", "wheel -2", "nothing".
std::vector<std::string> taken(int asks) {
    std::vector<std::string> seen;
    char line[32];
    for (int i = 0; i < asks; ++i) {
        if (bios_key_waiting()) {
            snprintf(line, sizeof line, "key %04X", bios_read_key());
        } else {
            const MousePresses p = mouse_presses(MOUSE_BUTTON_LEFT);
            if (p.count != 0)
                snprintf(line, sizeof line, "press %u,%u", p.x, p.y);
            else if (p.wheel != 0)
                snprintf(line, sizeof line, "wheel %d", p.wheel);
            else
                snprintf(line, sizeof line, "nothing");
        }
        seen.push_back(line);
    }
    return seen;
}

class MemoryInputContract : public testing::Test {
  protected:
    void SetUp() override { memory_host_reset(); }
    static void with_driver(MemoryMouseDriver driver) {
        memory_mouse_install(driver);
        mouse_reset();
    }
};

TEST_F(MemoryInputContract, KeysAndTheMouseComeInTheUsersOrder) {
    with_driver(MEMORY_MOUSE_DRIVER);
    memory_push_keys({KEY_ENTER});
    memory_push_press(16, 8);
    memory_push_wheel(-2);
    memory_push_keys({KEY_ESC, KEY_F1});
    memory_push_press(632, 192);
    EXPECT_EQ(taken(7), std::vector<std::string>({"key 1C0D", "press 16,8", "wheel -2", "key 011B", "key 3B00",
                                                  "press 632,192", "nothing"}));
}

// While a key is first the mouse gives nothing, and the key still waits.
TEST_F(MemoryInputContract, NothingBehindAKeyComesFromTheMouse) {
    with_driver(MEMORY_MOUSE_DRIVER);
    memory_push_keys({KEY_UP});
    memory_push_press(8, 8);
    const MousePresses early = mouse_presses(MOUSE_BUTTON_LEFT);
    EXPECT_EQ(early.count, 0u);
    EXPECT_EQ(early.wheel, 0);
    EXPECT_EQ(taken(2), std::vector<std::string>({"key 4800", "press 8,8"}));
}

// No driver, or one whose reset found no mouse: the keys behind the mouse's
// part come as ever, and a check only looks.
TEST_F(MemoryInputContract, WithoutAMouseItsPartIsDropped) {
    for (MemoryMouseDriver driver : {MEMORY_MOUSE_NONE, MEMORY_MOUSE_REFUSING}) {
        memory_host_reset();
        with_driver(driver);
        memory_push_press(16, 8);
        memory_push_wheel(1);
        memory_push_keys({KEY_DOWN});
        EXPECT_TRUE(bios_key_waiting());
        EXPECT_TRUE(bios_key_waiting()) << "asking again takes nothing";
        EXPECT_EQ(taken(2), std::vector<std::string>({"key 5000", "nothing"})) << int{driver};
    }
}

TEST_F(MemoryInputContract, AQueryChangesNothing) {
    memory_mouse_install(MEMORY_MOUSE_DRIVER);
    memory_push_press(16, 8);
    EXPECT_TRUE(mouse_driver_installed());
    EXPECT_FALSE(memory_mouse_cursor_shown());
    EXPECT_EQ(memory_keys_pending(), 1u);
    EXPECT_FALSE(mouse_wheel_api()) << "no reset has found the mouse yet";
    EXPECT_EQ(memory_keys_pending(), 1u);
}

}  // namespace
