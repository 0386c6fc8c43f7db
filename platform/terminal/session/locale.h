// The character set the terminal shows, as the locale names it: the
// environment's LC_ALL, LC_CTYPE or LANG, as setlocale reads them.
#pragma once
#include "platform/terminal/render/caps.h"

// Where that set is not UTF-8, sends caps' glyphs through the table of what
// it and the terminal's line-drawing set have (render/glyphs.h). The
// program's own locale is the same afterwards.
void caps_follow_locale(TerminalCaps* caps);
