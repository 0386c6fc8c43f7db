// make_sample DIR: writes DIR/PELKO.COM, replacing any file of that name.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/make_sample/sample_file.h"

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 for a failed write, 0 for success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample DIR\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/PELKO.COM";
    const std::vector<uint8_t> bytes = sample_file_bytes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check below also catches a write that fails only
    // now. A failed open shows up there too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_sample: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}
