/*
 * Moves the settings record between memory and the program file, and handles its fixed-width path
 * field. A transfer opens the file, seeks to offset 3, moves 92 bytes in one call and closes the
 * handle on every path after the open; the result is an exit code.
 */
#include "app/config_record.h"

#include "platform/files.h"

const char config_file_name[] = "PELKO.COM";

uint8_t read_config_record(ConfigRecord* record) {
    uint16_t handle;
    if (!file_open(config_file_name, FILE_ACCESS_READ, &handle)) return RECORD_OPEN_FAILED;
    uint8_t result = RECORD_OK;
    uint16_t moved = 0;
    if (!file_seek(handle, CONFIG_RECORD_OFFSET)) {
        result = RECORD_IO_FAILED;
    } else if (!file_read(handle, record, CONFIG_RECORD_SIZE, &moved) || moved != CONFIG_RECORD_SIZE) {
        // A short read fails too, so the check never judges bytes that were not read.
        result = RECORD_IO_FAILED;
    } else {
        result = config_record_check(record);
    }
    file_close(handle);  // its outcome does not change a read
    return result;
}

uint8_t config_record_check(const ConfigRecord* record) {
    if (record->magic != CONFIG_MAGIC) return RECORD_IO_FAILED;
    if (record->version != CONFIG_VERSION) return RECORD_BAD_VERSION;
    return RECORD_OK;
}

uint8_t write_config_record(const ConfigRecord* record) {
    uint16_t handle;
    if (!file_open(config_file_name, FILE_ACCESS_WRITE, &handle)) return RECORD_OPEN_FAILED;
    uint8_t result = RECORD_OK;
    uint16_t moved = 0;
    if (!file_seek(handle, CONFIG_RECORD_OFFSET)) {
        result = RECORD_IO_FAILED;
    } else if (!file_write(handle, record, CONFIG_RECORD_SIZE, &moved) || moved != CONFIG_RECORD_SIZE) {
        result = RECORD_IO_FAILED;
    }
    // A failed close overrides even a good write, as the data may not have reached the file.
    if (!file_close(handle)) return RECORD_IO_FAILED;
    return result;
}

uint8_t support_path_length(const ConfigRecord* record) {
    uint8_t length = 0;
    while (length < SUPPORT_PATH_MAX && record->support_path[length] != 0) ++length;
    return length;
}

void store_support_path(ConfigRecord* record, const char* text) {
    uint8_t i = 0;
    for (; i < SUPPORT_PATH_MAX && text[i] != 0; ++i) record->support_path[i] = static_cast<uint8_t>(text[i]);
    // Goes on where the copy stopped, so byte 50 is always zero: a 4-character path fills 0 to 3
    // and clears 4 to 50.
    for (; i < SUPPORT_PATH_SIZE; ++i) record->support_path[i] = 0;
}
