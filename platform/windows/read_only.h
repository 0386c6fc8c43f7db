// Whether a save could go into PELKO.COM, asked before the user edits.
#pragma once

// Whether the name is a file with the read-only attribute, which the file
// host never opens for writing.
bool file_read_only(const char* name);
