#include "tools/make_sample/sample_file.h"

#include <cstring>

#include "app/config_record.h"

namespace {

constexpr uint16_t COM_ORIGIN = 0x100;  // a .COM is loaded at offset 100h of its segment
constexpr size_t SAMPLE_SIZE = 512;
constexpr char MESSAGE[] = "Sample PELKO.COM: its settings record is for pelkocfg to change.\r\n$";

void put_word(std::vector<uint8_t>& bytes, uint16_t word) {
    bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
}

}  // namespace

std::vector<uint8_t> sample_file_bytes() {
    constexpr uint16_t code_at = CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE;
    constexpr uint16_t code_size = 12;
    constexpr uint16_t message_at = code_at + code_size;

    std::vector<uint8_t> bytes;
    bytes.push_back(0xE9);  // jmp near, relative to the next instruction
    put_word(bytes, code_at - 3);

    const uint8_t* record = reinterpret_cast<const uint8_t*>(&default_config);
    bytes.insert(bytes.end(), record, record + CONFIG_RECORD_SIZE);

    bytes.push_back(0xBA);  // mov dx, message
    put_word(bytes, COM_ORIGIN + message_at);
    bytes.insert(bytes.end(), {0xB4, 0x09});  // mov ah, 09h: print up to '$'
    bytes.insert(bytes.end(), {0xCD, 0x21});  // int 21h
    bytes.push_back(0xB8);                    // mov ax, 4C00h: exit with code 0
    put_word(bytes, 0x4C00);
    bytes.insert(bytes.end(), {0xCD, 0x21});  // int 21h

    bytes.insert(bytes.end(), MESSAGE, MESSAGE + std::strlen(MESSAGE));
    bytes.resize(SAMPLE_SIZE, 0);
    return bytes;
}
