/*
 * Puts the global state of the program back to its start values, so that runs in one process do
 * not affect each other, and feeds scripted input to the memory host.
 */
#include "tests/support/fresh_run.h"

#include <cstring>

#include "app/run_state.h"
#include "menu/cfgmenus.h"
#include "platform/memory/memory_host.h"
#include "screen/mouse.h"
#include "screen/number_format.h"
#include "screen/video_state.h"
#include "tests/support/mouse_words.h"

void reset_menus() { std::memcpy(&cfgmenus_storage, &CFGMENUS_IMAGE, CFGMENUS_SIZE); }

void fresh_run(uint8_t start_mode) {
    memory_host_reset(start_mode);
    video_state_reset();
    number_format_reset();
    mouse_state = MouseState{};
    reset_menus();
    std::memset(&config, 0, sizeof config);
    config_changed = false;
    menus = UtilityMenus{};
}

void push_script(const std::vector<uint16_t>& script) {
    // Words that script_mouse rejects are keys; of the others, those that are not presses are
    // taken as wheel notches.
    for (uint16_t word : script) {
        if (!script_mouse(word))
            memory_push_keys({word});
        else if (script_press(word))
            memory_push_press(script_press_x(script_press_column(word)), script_press_y(script_press_row(word)));
        else
            memory_push_wheel(script_notches(word));
    }
}
