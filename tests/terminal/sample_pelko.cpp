#include "sample_pelko.h"

#include <fstream>
#include <iterator>

#include "tools/make_sample/sample_file.h"

std::vector<uint8_t> sample_pelko_com() { return sample_file_bytes(); }

bool write_sample_pelko_com(const std::string& directory) {
    std::vector<uint8_t> bytes = sample_pelko_com();
    std::ofstream out(directory + "/PELKO.COM", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
