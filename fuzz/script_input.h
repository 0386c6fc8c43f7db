// The script fuzzer's input: a header that sets the scene, then the script.
#pragma once
#include <stdint.h>

enum : uint8_t {
    SCRIPT_HEADER_FLAGS,  // SCRIPT_FLAG_ bits
    SCRIPT_HEADER_BASE,   // attribute group base
    SCRIPT_HEADER_ROW,    // output position before the script
    SCRIPT_HEADER_COLUMN,
    SCRIPT_HEADER_SIZE,
};

enum : uint8_t {
    SCRIPT_FLAG_MONO = 0x01,  // monochrome adapter, mode 7
    SCRIPT_FLAG_SNOW = 0x02,  // retrace waiting asked for
};
