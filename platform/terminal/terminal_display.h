// The video page mirrored into the terminal at its top-left corner.
#pragma once
#include <stdint.h>

#include "platform/terminal/attribute_style.h"
#include "platform/terminal/video_buffer.h"

namespace terminal {

// After the terminal is set up: a blank page, all of it to be drawn.
void display_start(ColourDepth depth);
VideoBuffer* display_buffer();
// Called after any change to the buffer, so that the next flush looks at it.
void display_changed();
void display_clear();
void display_cursor_shape(uint16_t shape);  // bit 5 of the high byte hides it
void display_cursor_position(uint8_t row, uint8_t column);
// Sends what changed since the last flush; false when nothing had changed.
bool display_flush();
// The terminal changed size: draw everything again, as much as fits.
void display_resize();

}  // namespace terminal
