/*
 * Turns fuzzer bytes into a ProgramInput and back. The decoder accepts input of any length,
 * filling gaps from the defaults, and the encoder writes bytes that decode to the same run. Both
 * rely on the same two tables, modes and keys, so changing the order of either gives stored seeds
 * another meaning.
 */
#include "fuzz/program_input.h"

#include <algorithm>
#include <cstring>

#include "platform/video.h"
#include "screen/keyboard.h"

namespace {

// Two setup bits pick one of four entries. A mode not listed is encoded as index 3 and so comes
// back as 0.
const uint8_t start_modes[4] = {MODE_CO80, MODE_MONO, MODE_BW80, 0};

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
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    us_key_code('A'),
    us_key_code('B'),
    us_key_code('C'),
    us_key_code('D'),
    us_key_code('E'),
    us_key_code('F'),
    us_key_code('M'),
    us_key_code('N'),
    us_key_code('P'),
    us_key_code('Q'),
    us_key_code('R'),
    us_key_code('S'),
    us_key_code('Y'),
    us_key_code('d'),
    us_key_code('m'),
    us_key_code('n'),
    us_key_code('q'),
    us_key_code('r'),
    us_key_code('s'),
    us_key_code('y'),
    us_key_code('0'),
    us_key_code('1'),
    us_key_code('2'),
    us_key_code('5'),
    us_key_code('6'),
    us_key_code('9'),
    us_key_code(','),
    us_key_code('.'),
    us_key_code('\\'),
    us_key_code(':'),
    us_key_code('-'),
    us_key_code('~'),
    0x00E1,
    0x00FF,
};
constexpr size_t KEY_TABLE_SIZE = sizeof program_keys / sizeof program_keys[0];
// The encoder writes a table index as one byte, which must stay below the raw-key mark to be read
// as an index.
static_assert(KEY_TABLE_SIZE <= PROGRAM_RAW_KEY);

}  // namespace

ProgramInput program_input_from(const uint8_t* data, size_t size) {
    ProgramInput input{};
    const uint8_t setup = size > 0 ? data[0] : 0;
    input.start_mode = start_modes[setup & 3];
    // Three bits give 0 to 7, but there are seven faults, so 7 wraps round to SAVE_FAULT_NONE.
    input.fault = static_cast<SaveFault>(((setup >> 2) & 7) % SAVE_FAULT_COUNT);
    input.tail = size > 1 ? data[1] : 0;
    input.record = default_config;
    // The cap keeps key bytes out of the record; a 12-byte input replaces only its first 10 bytes.
    if (size > 2) std::memcpy(&input.record, data + 2, std::min<size_t>(size - 2, CONFIG_RECORD_SIZE));
    // Set after the copy, so input bytes can't alter them.
    input.record.magic = CONFIG_MAGIC;
    input.record.version = CONFIG_VERSION;
    for (size_t at = PROGRAM_KEYS_AT; at < size && input.keys.size() < PROGRAM_MAX_KEYS; ++at) {
        if (data[at] < PROGRAM_RAW_KEY) {
            // With 58 keys in the table, byte 60 gives index 2, KEY_BACKSPACE.
            input.keys.push_back(program_keys[data[at] % KEY_TABLE_SIZE]);
        } else if (at + 2 < size) {
            // Any byte from 0xF0 up marks a raw key. Without two bytes after it, the mark alone is
            // skipped.
            input.keys.push_back(static_cast<uint16_t>(data[at + 2] << 8 | data[at + 1]));
            at += 2;
        }
    }
    return input;
}

std::vector<uint8_t> program_input_bytes(const ProgramInput& input) {
    uint8_t mode = 0;
    while (mode < 3 && start_modes[mode] != input.start_mode) ++mode;
    // SAVE_FAULT_CLOSE in mono mode gives 5 << 2 | 1 = 0x15.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(mode | input.fault << 2), input.tail};
    const uint8_t* record = reinterpret_cast<const uint8_t*>(&input.record);
    bytes.insert(bytes.end(), record, record + CONFIG_RECORD_SIZE);
    for (uint16_t key : input.keys) {
        size_t i = 0;
        while (i < KEY_TABLE_SIZE && program_keys[i] != key) ++i;
        if (i < KEY_TABLE_SIZE) {
            bytes.push_back(static_cast<uint8_t>(i));
        } else {
            // Keys outside the table take three bytes: 0xEF05 becomes F0 05 EF.
            bytes.insert(bytes.end(),
                         {PROGRAM_RAW_KEY, static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8)});
        }
    }
    return bytes;
}
