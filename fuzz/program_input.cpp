#include "fuzz/program_input.h"

#include <algorithm>
#include <cstring>

#include "screen/keyboard.h"

namespace {

const uint8_t start_modes[4] = {3, 7, 2, 0};

uint16_t letter(char c, uint8_t scan) { return static_cast<uint16_t>(scan << 8 | static_cast<uint8_t>(c)); }

// Menu and field keys, the function keys, and the characters a user types.
const uint16_t program_keys[] = {
    KEY_ESC,
    KEY_ENTER,
    KEY_BACKSPACE,
    KEY_TAB,
    KEY_SHIFT_TAB,
    KEY_SPACE,
    KEY_HOME,
    KEY_UP,
    KEY_PGUP,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_END,
    KEY_DOWN,
    KEY_PGDN,
    0x3B00,
    0x3C00,
    0x3D00,
    0x3E00,
    0x3F00,
    0x4000,
    0x4100,
    0x4200,
    0x4300,
    0x4400,
    letter('A', 0x1E),
    letter('B', 0x30),
    letter('C', 0x2E),
    letter('D', 0x20),
    letter('E', 0x12),
    letter('F', 0x21),
    letter('M', 0x32),
    letter('N', 0x31),
    letter('P', 0x19),
    letter('Q', 0x10),
    letter('R', 0x13),
    letter('S', 0x1F),
    letter('Y', 0x15),
    letter('d', 0x20),
    letter('m', 0x32),
    letter('n', 0x31),
    letter('q', 0x10),
    letter('r', 0x13),
    letter('s', 0x1F),
    letter('y', 0x15),
    letter('0', 0x0B),
    letter('1', 0x02),
    letter('2', 0x03),
    letter('5', 0x06),
    letter('6', 0x07),
    letter('9', 0x0A),
    letter(',', 0x33),
    letter('.', 0x34),
    letter('\\', 0x2B),
    letter(':', 0x27),
    letter('-', 0x0C),
    letter('~', 0x29),
    0x00E1,
    0x00FF,
};
constexpr size_t KEY_TABLE_SIZE = sizeof program_keys / sizeof program_keys[0];
static_assert(KEY_TABLE_SIZE <= PROGRAM_RAW_KEY);

}  // namespace

ProgramInput program_input_from(const uint8_t* data, size_t size) {
    ProgramInput input{};
    const uint8_t setup = size > 0 ? data[0] : 0;
    input.start_mode = start_modes[setup & 3];
    input.fault = static_cast<SaveFault>(((setup >> 2) & 7) % SAVE_FAULT_COUNT);
    input.tail = size > 1 ? data[1] : 0;
    input.record = default_config;
    if (size > 2) std::memcpy(&input.record, data + 2, std::min<size_t>(size - 2, CONFIG_RECORD_SIZE));
    input.record.magic = CONFIG_MAGIC;
    input.record.version = CONFIG_VERSION;
    for (size_t at = PROGRAM_KEYS_AT; at < size && input.keys.size() < PROGRAM_MAX_KEYS; ++at) {
        if (data[at] < PROGRAM_RAW_KEY) {
            input.keys.push_back(program_keys[data[at] % KEY_TABLE_SIZE]);
        } else if (at + 2 < size) {
            input.keys.push_back(static_cast<uint16_t>(data[at + 2] << 8 | data[at + 1]));
            at += 2;
        }
    }
    return input;
}

std::vector<uint8_t> program_input_bytes(const ProgramInput& input) {
    uint8_t mode = 0;
    while (mode < 3 && start_modes[mode] != input.start_mode) ++mode;
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(mode | input.fault << 2), input.tail};
    const uint8_t* record = reinterpret_cast<const uint8_t*>(&input.record);
    bytes.insert(bytes.end(), record, record + CONFIG_RECORD_SIZE);
    for (uint16_t key : input.keys) {
        size_t i = 0;
        while (i < KEY_TABLE_SIZE && program_keys[i] != key) ++i;
        if (i < KEY_TABLE_SIZE) {
            bytes.push_back(static_cast<uint8_t>(i));
        } else {
            bytes.insert(bytes.end(),
                         {PROGRAM_RAW_KEY, static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8)});
        }
    }
    return bytes;
}
