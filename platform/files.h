// DOS file services (INT 21h) as the core sees them. Each call returns false
// where DOS would set the carry flag. A host never creates or truncates a file.
#pragma once
#include <stdint.h>

enum : uint8_t {
    FILE_ACCESS_READ = 0x00,   // 3Dh access code: read only
    FILE_ACCESS_WRITE = 0x01,  // 3Dh access code: write only
};

// 3Dh: open an existing file; only regular files open.
bool file_open(const char* name, uint8_t access, uint16_t* handle);
// 42h, method 00h: position to an absolute offset from the start.
bool file_seek(uint16_t handle, uint32_t offset);
// 3Fh / 40h: one block; *moved receives the count transferred.
bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved);
bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved);
// 3Eh.
bool file_close(uint16_t handle);
