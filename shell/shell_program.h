// What each shell program (Linux, Windows) gives the front end they share:
// how its interactive mode starts, and the samples its --show draws.
#pragma once
#include "shell/settings_show.h"

struct ShellProgram {
    // The menus, with the mouse or with the mouse left to the console (its
    // own selection of text); does not return.
    void (*start_interactive)(bool mouse);
    // The samples for --show on this standard output.
    AttributeSample (*show_samples)();
};
