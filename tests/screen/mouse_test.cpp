// The mouse as the screen layer finds it and reads it: the driver looked
// for once, its presses turned from virtual pixels into cells, its wheel
// into Up and Down, and nothing asked of a driver that is not there.
#include <string>
#include <vector>

#include "platform/memory/run.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/mouse.h"
#include "screen_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class Mouse : public ScreenTest {
  protected:
    static void found(MemoryMouseDriver driver, bool wheel = true) {
        memory_mouse_install(driver, wheel);
        mouse_init();
    }
    // What the layer made of a press at a point, or 0, 0 when it took none.
    static InputEvent press_at(uint16_t x, uint16_t y) {
        memory_push_press(x, y);
        memory_push_keys({KEY_ENTER});
        InputEvent event = wait_input();
        if (!is_press(event)) return InputEvent{event.key, 0, 0};
        EXPECT_EQ(wait_input().key, KEY_ENTER);
        return event;
    }
};

TEST_F(Mouse, WithoutADriverNothingIsCalledAfterTheCheck) {
    for (MemoryMouseDriver driver : {MEMORY_MOUSE_NONE, MEMORY_MOUSE_REFUSING}) {
        start(3, false);
        found(driver);
        const Strings checked = memory_mouse_log();
        const Strings expected = driver == MEMORY_MOUSE_NONE ? Strings{"installed"} : Strings{"installed", "reset"};
        EXPECT_EQ(checked, expected);
        memory_push_press(80, 40);
        memory_push_wheel(2);
        memory_push_keys({KEY_F1});
        EXPECT_EQ(wait_input().key, KEY_F1) << "the mouse's acts do nothing, the key comes";
        mouse_end();
        EXPECT_EQ(memory_mouse_log(), checked);
        EXPECT_EQ(mouse_state.present, FLAG_OFF);
    }
}

TEST_F(Mouse, ADriverIsResetAtTheStartAndAtTheEnd) {
    found(MEMORY_MOUSE_DRIVER);
    EXPECT_EQ(memory_mouse_log(), (Strings{"installed", "reset", "wheel_api"}));
    EXPECT_EQ(mouse_state.wheel, FLAG_ON);
    mouse_end();
    EXPECT_EQ(memory_mouse_log().back(), "reset");

    start(3, false);
    found(MEMORY_MOUSE_DRIVER, false);
    EXPECT_EQ(mouse_state.wheel, FLAG_OFF) << "a driver without the wheel API";
}

// 8 by 8 virtual pixels a cell: the cell's first and last pixel, and the
// screen's last, find the cell; a point past the 640 by 200 of 80x25 is none.
TEST_F(Mouse, APressIsOnTheCellItsPixelLiesIn) {
    found(MEMORY_MOUSE_DRIVER);
    struct {
        uint16_t x, y;
        uint8_t row, column;
    } cases[] = {
        {0, 0, 1, 1},     {7, 7, 1, 1},      {8, 0, 1, 2},     {0, 8, 2, 1},
        {639, 199, 25, 80}, {316, 100, 13, 40}, {640, 0, 0, 0},  {0, 200, 0, 0},
    };
    for (const auto& c : cases) {
        InputEvent event = press_at(c.x, c.y);
        EXPECT_EQ(event.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(event.column, c.column) << c.x << "," << c.y;
        if (c.row == 0) {
            EXPECT_EQ(event.key, KEY_ENTER) << "off the screen the press is dropped";
        }
    }
}

// Each notch is one Up or Down, downwards positive, in order with the keys.
TEST_F(Mouse, TheWheelComesAsUpAndDownKeys) {
    found(MEMORY_MOUSE_DRIVER);
    memory_push_wheel(3);
    memory_push_keys({KEY_TAB});
    memory_push_wheel(-2);
    memory_push_press(16, 16);
    std::vector<KeyCode> keys;
    for (int i = 0; i < 6; ++i) keys.push_back(wait_input().key);
    EXPECT_EQ(keys, (std::vector<KeyCode>{KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_TAB, KEY_UP, KEY_UP}));
    InputEvent press = wait_input();
    EXPECT_TRUE(is_press(press));
    EXPECT_EQ(press.row, 3);

    start(3, false);
    found(MEMORY_MOUSE_DRIVER, false);
    memory_push_wheel(1);
    memory_push_keys({KEY_ESC});
    EXPECT_EQ(wait_input().key, KEY_ESC) << "no wheel without the wheel API";
}

// The cursor shows only while the layer waits: shown before the first
// look at the mouse, hidden once something came.
TEST_F(Mouse, TheCursorShowsOnlyWhileWaiting) {
    found(MEMORY_MOUSE_DRIVER);
    memory_push_keys({KEY_ENTER});
    wait_input();
    EXPECT_EQ(memory_mouse_log(), (Strings{"installed", "reset", "wheel_api", "show", "hide"}))
        << "a key that waits is taken before the mouse is asked";
    EXPECT_FALSE(memory_mouse_cursor_shown());

    memory_push_press(8, 8);
    wait_input();
    EXPECT_EQ(Strings(memory_mouse_log().begin() + 5, memory_mouse_log().end()),
              (Strings{"show", "presses(0)", "hide"}));
    EXPECT_FALSE(memory_mouse_cursor_shown());
}

// Where a press means nothing, wait_key takes it and goes on waiting.
TEST_F(Mouse, WaitKeyDropsPresses) {
    found(MEMORY_MOUSE_DRIVER);
    memory_push_press(8, 8);
    memory_push_press(100, 100);
    memory_push_keys({KEY_BACKSPACE});
    EXPECT_EQ(wait_key(), KEY_BACKSPACE);
    EXPECT_EQ(memory_keys_pending(), 0u);
}

}  // namespace
