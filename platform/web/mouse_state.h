// Whether the page's mouse is there for the program.
#pragma once

namespace web {

// A driver is there and its reset found the mouse.
bool mouse_listening();

}  // namespace web
