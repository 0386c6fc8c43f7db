// The settings fuzzer's input: the record --set starts from, and the
// assignments, one a line. Shared with the seed writer.
#pragma once
#include <stdint.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"

// Byte 0: SETTINGS_FROM_RECORD set, the next 92 bytes are the record to start
// from; clear, the defaults. The rest: NAME=VALUE lines, apart by '\n'.
enum : uint8_t { SETTINGS_FROM_RECORD = 0x01 };

struct SettingsInput {
    bool from_record;
    ConfigRecord start;
    std::vector<std::string> assignments;
};

inline std::vector<uint8_t> settings_input_bytes(const SettingsInput& input) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(input.from_record ? SETTINGS_FROM_RECORD : 0)};
    if (input.from_record) {
        const uint8_t* record = reinterpret_cast<const uint8_t*>(&input.start);
        bytes.insert(bytes.end(), record, record + sizeof input.start);
    }
    for (size_t i = 0; i < input.assignments.size(); ++i) {
        if (i > 0) bytes.push_back('\n');
        bytes.insert(bytes.end(), input.assignments[i].begin(), input.assignments[i].end());
    }
    return bytes;
}

// Any bytes: a record too short for its flag starts from the defaults.
inline SettingsInput settings_input(const uint8_t* data, size_t size) {
    SettingsInput input = {false, default_config, {}};
    size_t at = 0;
    if (size > 0 && (data[0] & SETTINGS_FROM_RECORD) && size > sizeof(ConfigRecord)) {
        input.from_record = true;
        std::memcpy(&input.start, data + 1, sizeof(ConfigRecord));
        at = 1 + sizeof(ConfigRecord);
    } else if (size > 0) {
        at = 1;
    }
    std::string line;
    for (; at <= size; ++at) {
        if (at == size || data[at] == '\n') {
            input.assignments.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(data[at]);
        }
    }
    return input;
}
