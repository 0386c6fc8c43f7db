// Whether a save could go into PELKO.COM, asked before the user edits, so
// that the program can say so at once instead of at the save.
#pragma once
#include <string>

// Why the file the name finds, which can be read, could not be opened for
// writing now: no write bit at all, no permission for this user, a
// read-only file system. "" when it could, and for a file that cannot be
// read or found, as reading it fails on its own.
std::string write_refusal(const char* name);
