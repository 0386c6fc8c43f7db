// -C DIR, as make, git and tar take it: the program works on DIR/PELKO.COM.
#pragma once

inline constexpr char DIRECTORY_OPTION[] = "-C";

// Enters the directory of each leading "-C DIR" or "-CDIR", each from the
// one before, and returns how many arguments they took. A directory that cannot be
// entered ends the process with RECORD_OPEN_FAILED and the reason.
int enter_directories(int argc, const char* const* argv);
