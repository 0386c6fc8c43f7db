// What the utility keeps for the whole run, shared by the entry, the
// interactive mode and its sub-screens.
#pragma once
#include <stdint.h>

#include "app/config_record.h"
#include "menu/menu.h"

// The working record, filled from PELKO.COM before anything changes it.
extern ConfigRecord config;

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
