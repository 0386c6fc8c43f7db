// The interactive mode: menus, items editor, colour screen, save and quit.
#pragma once
#include <stdint.h>

#include "menu/menu.h"

// Set by any change; decides whether quit and restore ask first. Never cleared.
extern bool config_changed;

// The menus of the run, looked up once at start. A name the resource lacks
// stays null, and every user of it skips it.
struct UtilityMenus {
    Menu* main;
    Menu* config;
    Menu* path;
    Menu* files;
    Menu* formsize;
    Menu* readerr;
    Menu* save;
    Menu* writeerr;
    Menu* quit;
    Menu* openerr;
    Menu* badver;
    Menu* restore;
};
extern UtilityMenus menus;

enum : uint8_t {
    MAIN_ITEM_EDIT = 2,
    MAIN_ITEM_COLOURS = 3,
    MAIN_ITEM_RESTORE = 4,
    MAIN_ITEM_SAVE = 5,
    MAIN_ITEM_QUIT = 6,
    ANSWER_YES = 2,
};

[[noreturn]] void run_interactive();
// Shows a menu and runs its selection; 0 on Esc, else the chosen item number.
uint8_t run_menu(Menu* menu);
uint8_t choose_item(Menu* menu);
[[noreturn]] void leave_program(uint8_t code);
