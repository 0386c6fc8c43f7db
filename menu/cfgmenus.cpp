#include "menu/cfgmenus.h"

#include "menu/menu.h"

namespace {

constexpr uint16_t RECORD_SIZES[] = {397, 2341, 106, 125, 126, 146, 146, 110, 111, 143, 129, 123};
static_assert(sizeof RECORD_SIZES / sizeof RECORD_SIZES[0] == sizeof menu_table::MENUS / sizeof(MenuSpec));

constexpr bool records_as_listed() {
    for (uint16_t n = 1; n <= CFGMENUS_IMAGE.header.menu_count; ++n) {
        const uint16_t at = menu_image::record_offset(CFGMENUS_IMAGE, n);
        if (menu_image::word_at(CFGMENUS_IMAGE, static_cast<uint16_t>(at + 31)) != RECORD_SIZES[n - 1])
            return false;
        if (!menu_image::record_well_formed(CFGMENUS_IMAGE, at)) return false;
    }
    return true;
}

static_assert(CFGMENUS_SIZE == 4107);
static_assert(records_as_listed());
static_assert(menu_image::record_offset(CFGMENUS_IMAGE, 12) == 3984);
static_assert(menu_image::record_offset(CFGMENUS_IMAGE, 13) == CFGMENUS_SIZE);

}  // namespace

// The engine and the items editor change the menus in place.
constinit menu_image::ResourceImage<CFGMENUS_SIZE> cfgmenus_storage = CFGMENUS_IMAGE;
MenuResource& cfgmenus = cfgmenus_storage.header;
