// The program's menu resource, laid out from menu_table.h.
#pragma once
#include <stdint.h>

#include "menu/menu_image.h"

inline constexpr uint16_t CFGMENUS_SIZE = menu_image::resource_bytes(menu_table::MENUS);
inline constexpr menu_image::ResourceImage<CFGMENUS_SIZE> CFGMENUS_IMAGE =
    menu_image::build<CFGMENUS_SIZE>(menu_table::MENUS);

// The writable copy that cfgmenus refers to.
extern menu_image::ResourceImage<CFGMENUS_SIZE> cfgmenus_storage;
