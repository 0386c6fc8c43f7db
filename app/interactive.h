// The interactive mode: menus, items editor, colour screen, save and quit.
#pragma once
#include <stdint.h>

// Set by any change; decides whether quit and restore ask first. Never cleared.
extern bool config_changed;

[[noreturn]] void run_interactive();
