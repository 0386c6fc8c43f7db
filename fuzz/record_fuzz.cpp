// The record read from, and written back to, a PELKO.COM of any content and
// length: the result follows the file, and nothing outside the record moves.
#include <cstring>
#include <memory>
#include <vector>

#include "app/config_record.h"
#include "fuzz/fuzz_check.h"
#include "platform/memory/memory_files.h"

namespace {

constexpr size_t RECORD_END = CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE;

// What the read must report for these bytes, worked out on its own.
uint8_t expected_read(const std::vector<uint8_t>& file) {
    if (file.size() < RECORD_END) return RECORD_IO_FAILED;
    const uint8_t* record = file.data() + CONFIG_RECORD_OFFSET;
    if (record[0] != 0xAD || record[1] != 0xBE) return RECORD_IO_FAILED;
    if (record[2] != 0x02 || record[3] != 0x01) return RECORD_BAD_VERSION;
    return RECORD_OK;
}

bool outside_record_kept(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    if (before.size() != after.size()) return false;
    for (size_t i = 0; i < before.size(); ++i)
        if ((i < CONFIG_RECORD_OFFSET || i >= RECORD_END) && before[i] != after[i]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    memory_files_reset();
    memory_file_create("PELKO.COM", file);

    // Exactly one record on the heap, so a byte stored past it is caught.
    std::unique_ptr<ConfigRecord> record(new ConfigRecord);
    std::memset(record.get(), 0x5A, sizeof *record);
    const uint8_t read = read_config_record(record.get());
    fuzz_check(read == expected_read(file), "the read's result follows the file");
    fuzz_check(memory_file_bytes() == file, "a read changes nothing");
    fuzz_check(memory_file_open_handles() == 0, "the read closes what it opened");
    if (read == RECORD_OK)
        fuzz_check(std::memcmp(record.get(), file.data() + CONFIG_RECORD_OFFSET, CONFIG_RECORD_SIZE) == 0,
                   "a good read holds the file's record");

    // Whatever was read goes back: a file too short for the record takes
    // what fits and the write reports failure.
    const uint8_t written = write_config_record(record.get());
    const std::vector<uint8_t>& after = memory_file_bytes();
    fuzz_check(outside_record_kept(file, after), "the write keeps the length and every byte outside 3..94");
    fuzz_check(memory_file_open_handles() == 0, "the write closes what it opened");
    if (file.size() >= RECORD_END) {
        fuzz_check(written == RECORD_OK, "a whole record is written");
        fuzz_check(std::memcmp(after.data() + CONFIG_RECORD_OFFSET, record.get(), CONFIG_RECORD_SIZE) == 0,
                   "the file holds the record written");
        if (read == RECORD_OK) fuzz_check(after == file, "read and written back, the file is as it was");
    } else {
        fuzz_check(written == RECORD_IO_FAILED, "a record cut short by the file's end is a failed write");
    }
    return 0;
}
