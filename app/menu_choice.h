// Running a menu of the resource and telling which item was chosen.
#pragma once
#include <stdint.h>

#include "menu/menu.h"

// Shows a menu and runs its selection; 0 on Esc, else the chosen item number.
uint8_t run_menu(Menu* menu);
// The same for a menu already on the screen. A null menu gives 0.
uint8_t choose_item(Menu* menu);
