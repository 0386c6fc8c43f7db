// Where the mouse's words of a test's key script begin, as a macro, so that
// DOSRUN's assembly takes it from here too (mouse_words.h has the rest).
#pragma once

#define SCRIPT_MOUSE_WORDS 0xEF00  // this word and all above it are the mouse's
