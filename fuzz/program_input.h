// The whole-program fuzzer's input: how the run is set up, the record the
// file starts with, and the keys typed. Shared with the seed writer.
#pragma once
#include <stdint.h>

#include <cstddef>
#include <vector>

#include "app/config_record.h"

// A file call of the save that fails, or the file made read-only.
enum SaveFault : uint8_t {
    SAVE_FAULT_NONE,
    SAVE_FAULT_OPEN,
    SAVE_FAULT_SEEK,
    SAVE_FAULT_WRITE,
    SAVE_FAULT_SHORT_WRITE,
    SAVE_FAULT_CLOSE,
    SAVE_FAULT_READ_ONLY,
    SAVE_FAULT_COUNT,
};

struct ProgramInput {
    uint8_t start_mode;  // the video mode the BIOS reports at start
    SaveFault fault;
    uint8_t tail;         // bytes of the file after the record
    ConfigRecord record;  // magic and version always right
    std::vector<uint16_t> keys;
};

// Layout: a setup byte (bits 0-1 the start mode, bits 2-4 the fault), the
// tail length, the 92 record bytes, then keys. A key byte below
// PROGRAM_RAW_KEY picks from the table of keys that mean something to the
// program; PROGRAM_RAW_KEY is followed by any key code, low byte first. A
// short input takes the rest of its record from the defaults.
enum : uint8_t { PROGRAM_RAW_KEY = 0xF0 };
enum : size_t { PROGRAM_KEYS_AT = 2 + CONFIG_RECORD_SIZE, PROGRAM_MAX_KEYS = 400 };

ProgramInput program_input_from(const uint8_t* data, size_t size);
std::vector<uint8_t> program_input_bytes(const ProgramInput& input);
