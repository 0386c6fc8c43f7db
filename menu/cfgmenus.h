// The program's menu resource, laid out from menu_table.h.
#pragma once
#include <stdint.h>

#include "menu/menu_image.h"

inline constexpr uint16_t CFGMENUS_SIZE = menu_image::resource_bytes(menu_table::MENUS);
inline constexpr menu_image::ResourceImage<CFGMENUS_SIZE> CFGMENUS_IMAGE =
    menu_image::build<CFGMENUS_SIZE>(menu_table::MENUS);

// The writable copy that cfgmenus refers to.
extern menu_image::ResourceImage<CFGMENUS_SIZE> cfgmenus_storage;

// Puts every menu back as built: current items, values, results and the
// texts the items editor rewrites. For tests and fresh runs; in a file of its
// own so that a program that never calls it does not carry a second image.
void cfgmenus_reset();
