#include "menu/cfgmenus.h"

#include "menu/menu.h"

namespace {

// Every record is well formed, and walking them by their sizes ends at the
// end of the resource. The sizes follow from menu_table.h; the bytes are
// held to the reviewed image by the tests.
constexpr bool records_well_formed() {
    const uint16_t count = CFGMENUS_IMAGE.header.menu_count;
    for (uint16_t n = 1; n <= count; ++n)
        if (!menu_image::record_well_formed(CFGMENUS_IMAGE, menu_image::record_offset(CFGMENUS_IMAGE, n)))
            return false;
    return menu_image::record_offset(CFGMENUS_IMAGE, static_cast<uint16_t>(count + 1)) == CFGMENUS_SIZE;
}

static_assert(CFGMENUS_IMAGE.header.menu_count == 12, "the program's twelve menus");
static_assert(records_well_formed());
static_assert(CFGMENUS_SIZE == 4107, "the size of the reviewed image");

}  // namespace

// The engine and the items editor change the menus in place.
constinit menu_image::ResourceImage<CFGMENUS_SIZE> cfgmenus_storage = CFGMENUS_IMAGE;
MenuResource& cfgmenus = cfgmenus_storage.header;
