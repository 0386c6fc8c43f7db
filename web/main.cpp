// The browser program's front end, which the page enters once per run: the
// words the page put in the argument buffer, after the program's name, then
// the core's entry. A run ends only through process_exit.
#include "app/entry.h"
#include "platform/web/page.h"

namespace {

enum : int { ARGUMENT_BYTES = 128, MAX_ARGUMENTS = 16 };
char arguments[ARGUMENT_BYTES];
char program_name[] = "PELKOCFG.COM";
const char* argv[MAX_ARGUMENTS + 2];

int split_arguments() {
    int argc = 0;
    argv[argc++] = program_name;
    arguments[ARGUMENT_BYTES - 1] = 0;
    for (char* at = arguments; *at != 0 && argc <= MAX_ARGUMENTS;) {
        while (*at == ' ') *at++ = 0;
        if (*at == 0) break;
        argv[argc++] = at;
        while (*at != 0 && *at != ' ') ++at;
    }
    argv[argc] = nullptr;
    return argc;
}

}  // namespace

extern "C" {
PELKO_PAGE_EXPORT(program_arguments) char* program_arguments() { return arguments; }
PELKO_PAGE_EXPORT(program_start) void program_start() { program_entry(split_arguments(), argv); }
}
