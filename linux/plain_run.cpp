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
    for (int i = 1; i < argc; ++i)
        if (!ascii(argv[i])) return false;
    // The mode is named by the first argument after the -C options.
    int first = 1;
    while (first < argc && std::strncmp(argv[first], "-C", 2) == 0) first += argv[first][2] == 0 ? 2 : 1;
    return first < argc && (argv[first][0] == '/' || std::strcmp(argv[first], "--set") == 0);
}
