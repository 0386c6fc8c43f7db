/*
 * Defines the single instances of the state that the screens share.
 */
#include "app/run_state.h"

ConfigRecord config;
bool config_changed = false;
UtilityMenus menus;
