// The video hardware as the page shows it: the two buffers, the mode, the cursor.
#pragma once
#include <stdint.h>

namespace web {

struct VideoState {
    uint8_t mode;
    uint8_t cursor_row, cursor_column;  // 0-based
    uint8_t reserved;
    uint16_t cursor_shape;
};

const VideoState& video_state();
// The 4000 bytes of the buffer the mode shows.
const uint8_t* shown_buffer();
// The field editor is the one place where the program shows the cursor.
bool cursor_shown();

}  // namespace web
