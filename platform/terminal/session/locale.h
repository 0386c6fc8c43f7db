// The character set the terminal shows, as the locale names it: the
// environment's LC_ALL, LC_CTYPE or LANG, as setlocale reads them.
#pragma once
#include "platform/terminal/render/caps.h"
#include "platform/terminal/render/glyphs.h"

// The glyphs that set shows on this terminal: UTF-8, or where the set is
// another one, the table of what it and the terminal's line-drawing set
// have. The program's own locale is the same afterwards.
GlyphTable locale_glyphs(const TerminalCaps& caps);
