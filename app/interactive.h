// The interactive mode: menus, items editor, colour screen, save and quit.
#pragma once
#include <stdint.h>

enum : uint8_t {
    MAIN_ITEM_EDIT = 2,
    MAIN_ITEM_COLOURS = 3,
    MAIN_ITEM_RESTORE = 4,
    MAIN_ITEM_SAVE = 5,
    MAIN_ITEM_QUIT = 6,
    ANSWER_YES = 2,
};

[[noreturn]] void run_interactive();
[[noreturn]] void leave_program(uint8_t code);
