// The program on the terminal host, keeping what the terminal was shown:
//
//   terminal_runner DUMP [--no-mouse] [ARGUMENT...]
//
// --no-mouse leaves the terminal's mouse reports off, as a machine without
// a mouse driver has none. At its end, however it ends, writes to DUMP the host's video buffer (4000
// bytes) and then the cells the terminal was last sent (4000 bytes).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/entry.h"
#include "platform/terminal/session/display.h"
#include "platform/terminal/session/session.h"

namespace {

const char* dump_path = nullptr;

void dump() {
    std::FILE* out = std::fopen(dump_path, "wb");
    if (out == nullptr) return;
    std::fwrite(terminal::display_page()->bytes, 1, sizeof terminal::display_page()->bytes, out);
    std::fwrite(terminal::display_shown()->sent.bytes, 1, sizeof terminal::display_shown()->sent.bytes, out);
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: terminal_runner DUMP [--no-mouse] [ARGUMENT...]\n");
        return 2;
    }
    dump_path = argv[1];
    std::atexit(dump);
    int first = 1;  // DUMP, or --no-mouse after it, takes the program name's place
    if (argc > 2 && std::strcmp(argv[2], "--no-mouse") == 0) {
        terminal::session_open(terminal::SessionSettings{.mouse = false});
        first = 2;
    }
    program_entry(argc - first, argv + first);
}
