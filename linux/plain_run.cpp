#include "linux/plain_run.h"

#include <cstring>

namespace {

bool ascii(const char* text) {
    for (; *text != 0; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80) return false;
    return true;
}

}  // namespace

bool plain_ascii_run(int argc, const char* const* argv) {
    if (argc < 2 || (argv[1][0] != '/' && std::strcmp(argv[1], "--set") != 0)) return false;
    for (int i = 1; i < argc; ++i)
        if (!ascii(argv[i])) return false;
    return true;
}
