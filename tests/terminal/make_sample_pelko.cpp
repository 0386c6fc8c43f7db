// make_sample_pelko DIRECTORY: writes a PELKO.COM to try pelkocfg on.
#include <cstdio>

#include "sample_pelko.h"

int main(int argc, char** argv) {
    const char* directory = argc > 1 ? argv[1] : ".";
    if (!write_sample_pelko_com(directory)) {
        std::fprintf(stderr, "make_sample_pelko: cannot write %s/PELKO.COM\n", directory);
        return 1;
    }
    std::printf("%s/PELKO.COM written\n", directory);
    return 0;
}
