// The file host fuzzer's input: what PELKO.COM is when the record is read,
// what happens to it before the save, and the file-size limit the save runs
// under. Shared with the seed writer.
#pragma once
#include <stdint.h>

#include <cstddef>
#include <vector>

// What the name stands for at the read.
enum FileKind : uint8_t {
    KIND_REGULAR,
    KIND_MISSING,
    KIND_FIFO,
    KIND_DIRECTORY,
    KIND_LINK_TO_FILE,  // a link to a regular file in another directory
    KIND_DANGLING_LINK,
    KIND_LINK_TO_DIRECTORY,
    KIND_LINK_TO_DEVICE,
    KIND_COUNT,
};

// What another program does between the read and the save.
enum FileChange : uint8_t {
    CHANGE_NONE,
    CHANGE_REWRITE,       // one byte flipped in place
    CHANGE_TRUNCATE,      // cut to the argument's length, in place
    CHANGE_EXTEND,        // grown by 1 to 64 bytes, in place
    CHANGE_REPLACE_FILE,  // a copy, with the same times, renamed over it
    CHANGE_REPLACE_LINK,  // a link to a file elsewhere renamed over it
    CHANGE_REPLACE_FIFO,
    CHANGE_REPLACE_DIRECTORY,
    CHANGE_REMOVE,
    CHANGE_CHMOD,        // the argument's permission bits
    CHANGE_TOUCH,        // only the modification time
    CHANGE_EXACT_NAME,   // a copy under the exact name PELKO.COM beside it
    CHANGE_RENAME_BACK,  // renamed away and back: the same file
    CHANGE_COUNT,
};

// File-size limits of the save, in bytes; 0 in the table means none.
const uint32_t FILE_SIZE_LIMITS[] = {0, 1, 50, 94, 95, 96, 4096};
enum : uint8_t { FILE_SIZE_LIMIT_COUNT = sizeof FILE_SIZE_LIMITS / sizeof FILE_SIZE_LIMITS[0] };

// Names the file is made under: the exact one and two case variants.
const char* const FILE_NAMES[] = {"PELKO.COM", "pelko.com", "Pelko.Com"};
enum : uint8_t { FILE_NAME_COUNT = 3 };

struct FilesInput {
    uint8_t kind;
    uint8_t name;
    uint16_t mode;  // permission bits at the read
    uint8_t change;
    uint16_t argument;
    uint8_t limit;  // index into FILE_SIZE_LIMITS
    uint8_t tweak;  // which record byte is changed before the save
    std::vector<uint8_t> content;
};

// Layout: kind, name, mode (2 bytes, low first), change, argument (2 bytes),
// limit, tweak, then the file's content. Every byte is taken modulo its
// range, so any input means something.
enum : size_t { FILES_CONTENT_AT = 9 };

inline FilesInput files_input_from(const uint8_t* data, size_t size) {
    auto at = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
    FilesInput input;
    input.kind = static_cast<uint8_t>(at(0) % KIND_COUNT);
    input.name = static_cast<uint8_t>(at(1) % FILE_NAME_COUNT);
    input.mode = static_cast<uint16_t>((at(2) | at(3) << 8) & 0777);
    input.change = static_cast<uint8_t>(at(4) % CHANGE_COUNT);
    input.argument = static_cast<uint16_t>(at(5) | at(6) << 8);
    input.limit = static_cast<uint8_t>(at(7) % FILE_SIZE_LIMIT_COUNT);
    input.tweak = at(8);
    if (size > FILES_CONTENT_AT) input.content.assign(data + FILES_CONTENT_AT, data + size);
    return input;
}

inline std::vector<uint8_t> files_input_bytes(const FilesInput& input) {
    std::vector<uint8_t> bytes = {input.kind,
                                  input.name,
                                  static_cast<uint8_t>(input.mode),
                                  static_cast<uint8_t>(input.mode >> 8),
                                  input.change,
                                  static_cast<uint8_t>(input.argument),
                                  static_cast<uint8_t>(input.argument >> 8),
                                  input.limit,
                                  input.tweak};
    bytes.insert(bytes.end(), input.content.begin(), input.content.end());
    return bytes;
}
