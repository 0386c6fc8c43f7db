// The file manager's 92-byte settings record and its place in PELKO.COM.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "app/exit_codes.h"  // the record results are exit codes as they stand

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the record's words are stored as in memory");

enum : uint16_t {
    CONFIG_MAGIC = 0xBEAD,
    CONFIG_VERSION = 0x0102,
    CONFIG_RECORD_SIZE = 92,
    CONFIG_RECORD_OFFSET = 3,
    SUPPORT_PATH_SIZE = 51,  // 50 characters and a NUL
    SUPPORT_PATH_MAX = 50,
    ATTRIBUTE_SET_SIZE = 8,
};

// The layout in memory is the layout in the file. Members are unaligned, so
// never take the address of a 16-bit field.
struct __attribute__((packed)) ConfigRecord {
    uint16_t magic;
    uint16_t version;
    uint8_t support_path[SUPPORT_PATH_SIZE];
    uint16_t file_capacity;
    uint8_t reserved1;
    uint8_t display_type;
    uint8_t flicker_free;
    uint8_t audible_error;
    uint8_t highlight_fixed;
    uint8_t keep_filespec;
    uint8_t file_display_format;
    uint8_t name_separator;
    uint8_t small_window_bypassed;
    uint8_t system_hidden_access;
    uint8_t sort_criteria;
    uint8_t sort_ascending;
    uint16_t print_handle;
    uint16_t form_length;
    uint8_t reserved2[3];
    uint8_t mono_attributes[ATTRIBUTE_SET_SIZE];
    uint8_t colour_attributes[ATTRIBUTE_SET_SIZE];
};

static_assert(sizeof(ConfigRecord) == CONFIG_RECORD_SIZE);
static_assert(offsetof(ConfigRecord, magic) == 0);
static_assert(offsetof(ConfigRecord, version) == 2);
static_assert(offsetof(ConfigRecord, support_path) == 4);
static_assert(offsetof(ConfigRecord, file_capacity) == 55);
static_assert(offsetof(ConfigRecord, reserved1) == 57);
static_assert(offsetof(ConfigRecord, display_type) == 58);
static_assert(offsetof(ConfigRecord, flicker_free) == 59);
static_assert(offsetof(ConfigRecord, audible_error) == 60);
static_assert(offsetof(ConfigRecord, highlight_fixed) == 61);
static_assert(offsetof(ConfigRecord, keep_filespec) == 62);
static_assert(offsetof(ConfigRecord, file_display_format) == 63);
static_assert(offsetof(ConfigRecord, name_separator) == 64);
static_assert(offsetof(ConfigRecord, small_window_bypassed) == 65);
static_assert(offsetof(ConfigRecord, system_hidden_access) == 66);
static_assert(offsetof(ConfigRecord, sort_criteria) == 67);
static_assert(offsetof(ConfigRecord, sort_ascending) == 68);
static_assert(offsetof(ConfigRecord, print_handle) == 69);
static_assert(offsetof(ConfigRecord, form_length) == 71);
static_assert(offsetof(ConfigRecord, reserved2) == 73);
static_assert(offsetof(ConfigRecord, mono_attributes) == 76);
static_assert(offsetof(ConfigRecord, colour_attributes) == 84);

extern const ConfigRecord default_config;

// The name of the target file; the host finds it in the current directory.
extern const char config_file_name[];

uint8_t read_config_record(ConfigRecord* record);
// Whether a record read whole is a settings record of this version: RECORD_OK,
// RECORD_IO_FAILED (no record) or RECORD_BAD_VERSION.
uint8_t config_record_check(const ConfigRecord* record);
uint8_t write_config_record(const ConfigRecord* record);

// Length of the stored path, at most 50 even when the field holds no NUL.
uint8_t support_path_length(const ConfigRecord* record);
// Copies text into support_path: 50 bytes cut or NUL-padded, then the NUL at
// byte 51 of the field.
void store_support_path(ConfigRecord* record, const char* text);
