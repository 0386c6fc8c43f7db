/*
 * Builds a 512-byte DOS .COM image in memory, saves it as PELKO.COM in a given directory and reads
 * files back whole. The image is appended strictly front to back, because the jump distance and
 * the message address both depend on what precedes them.
 */
#include "sample_pelko.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/config_record.h"

std::vector<uint8_t> sample_pelko_com() {
    // The distance counts from the end of this 3-byte instruction, so it equals the record size,
    // which must fit in one byte here.
    std::vector<uint8_t> file = {0xE9, CONFIG_RECORD_SIZE, 0x00};  // jmp near over the record
    const uint8_t* record = reinterpret_cast<const uint8_t*>(&default_config);
    file.insert(file.end(), record, record + CONFIG_RECORD_SIZE);
    // mov ah,9 / mov dx,message / int 21h / mov ax,4C00h / int 21h
    const uint16_t message = 0x100 + static_cast<uint16_t>(file.size()) + 12;
    // The 12 added above is this array's length, so the two must change together. After a 92-byte
    // record, message is 0x100 + 95 + 12 = 0x16B, stored as 6B 01.
    const uint8_t code[] = {0xB4,
                            0x09,
                            0xBA,
                            static_cast<uint8_t>(message),
                            static_cast<uint8_t>(message >> 8),
                            0xCD,
                            0x21,
                            0xB8,
                            0x00,
                            0x4C,
                            0xCD,
                            0x21};
    file.insert(file.end(), code, code + sizeof code);
    const char text[] = "Sample file for pelkocfg\r\n$";
    file.insert(file.end(), text, text + std::strlen(text));
    file.resize(512, 0x00);
    return file;
}

bool write_sample_pelko_com(const std::string& directory) {
    std::vector<uint8_t> bytes = sample_pelko_com();
    std::ofstream out(directory + "/PELKO.COM", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, just as an empty file does.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
