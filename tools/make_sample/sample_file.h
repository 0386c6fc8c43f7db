// A small PELKO.COM of our own to try the utility on: a near jump over the
// settings record, the default record, and a DOS stub that prints one line.
#pragma once
#include <stdint.h>

#include <vector>

std::vector<uint8_t> sample_file_bytes();
