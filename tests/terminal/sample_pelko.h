// A PELKO.COM of our own for trying the utility: a 3-byte jump over the
// settings record, the default record, and a few bytes of code and filler.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

std::vector<uint8_t> sample_pelko_com();
// Writes directory/PELKO.COM; false when it cannot.
bool write_sample_pelko_com(const std::string& directory);
std::vector<uint8_t> read_file(const std::string& path);
