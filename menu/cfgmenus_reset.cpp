/*
 * Undoes all in-place menu changes by copying the constant image over the writable one.
 */
#include "menu/cfgmenus.h"

void cfgmenus_reset() {
    const uint8_t* from = reinterpret_cast<const uint8_t*>(&CFGMENUS_IMAGE);
    uint8_t* to = reinterpret_cast<uint8_t*>(&cfgmenus_storage);
    for (uint16_t i = 0; i < CFGMENUS_SIZE; ++i) to[i] = from[i];
}
