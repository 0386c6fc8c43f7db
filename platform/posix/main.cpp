#include <signal.h>

#include "app/entry.h"

int main(int argc, char** argv) {
    // Over a file-size limit a write must fail, not end the program: the
    // file host checks the limit first, so the signal could only come from a
    // limit lowered in the meantime.
    signal(SIGXFSZ, SIG_IGN);
    program_entry(argc, argv);
}
