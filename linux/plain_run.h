// Which runs can leave the locale unread: loading it costs more than the
// rest of a plain /H run.
#pragma once

// A command-line run (/H, any slash option, --set, after any -C options)
// whose arguments, from argv[1] on, are all ASCII: it neither takes nor
// prints text beyond ASCII, and ASCII reads the same in every character set
// the program knows.
bool plain_ascii_run(int argc, const char* const* argv);
