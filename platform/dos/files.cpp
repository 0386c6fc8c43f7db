// DOS file services, INT 21h; the carry flag reports failure. Implements
// platform/files.h as DOS has it; pretends nothing.
//
// A write goes only into a file that still has room for the whole block and
// whose first bytes of the latest read (the record's header) still read as
// they did, as told through the handle that writes: a disk swapped or a
// file cut or replaced while the menus were open gets nothing, and the
// write fails as a failed write does.
#include "platform/files.h"
#include "platform/dos/int_call.h"

namespace {

enum : uint8_t {
    DOS = 0x21,
    ACCESS_READ_WRITE = 0x02,  // 3Dh access code: the write handle reads the header back
    HEAD_BYTES = 4,
};

// Where the latest seek put the file pointer: the program seeks before
// each transfer.
uint32_t position;
// The first bytes the latest read moved, and where they were.
uint32_t head_at;
uint32_t head;
bool head_known;

// 3Fh read, 40h write: BX the handle, CX the count, DS:DX the buffer; AX the count moved.
bool transfer(uint8_t function, uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    IntRegs* regs = service_regs();
    regs->ah = function;
    regs->bx = handle;
    regs->cx = count;
    regs->dx = near_offset(buffer);
    if (carry_set(int_service(DOS))) return false;
    *moved = regs->ax;
    return true;
}

// 42h: AL the method (00h from the start, 02h from the end), BX the handle,
// CX:DX the offset; DX:AX the new position.
bool move_pointer(uint8_t method, uint16_t handle, uint32_t offset, uint32_t* at) {
    IntRegs* regs = service_regs();
    regs->ah = 0x42;
    regs->al = method;
    regs->bx = handle;
    regs->cx = static_cast<uint16_t>(offset >> 16);
    regs->dx = static_cast<uint16_t>(offset);
    if (carry_set(int_service(DOS))) return false;
    *at = static_cast<uint32_t>(regs->dx) << 16 | regs->ax;
    return true;
}

// Whether the file still holds the block's room and the header as read,
// leaving the pointer where the block goes.
bool still_as_read(uint16_t handle, uint16_t count) {
    const uint32_t start = position;
    uint32_t length;
    if (!move_pointer(0x02, handle, 0, &length) || length < start + count) return false;
    if (head_known) {
        uint32_t now;
        uint16_t moved;
        if (!file_seek(handle, head_at) || !transfer(0x3F, handle, &now, HEAD_BYTES, &moved) ||
            moved != HEAD_BYTES || now != head)
            return false;
    }
    return file_seek(handle, start);
}

}  // namespace

// 3Dh: AL the access code, DS:DX the name; AX the handle.
bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    if (access == FILE_ACCESS_READ) head_known = false;  // each read starts over
    IntRegs* regs = service_regs();
    regs->ah = 0x3D;
    regs->al = access == FILE_ACCESS_WRITE ? uint8_t{ACCESS_READ_WRITE} : access;
    regs->dx = near_offset(name);
    if (carry_set(int_service(DOS))) return false;
    *handle = regs->ax;
    return true;
}

bool file_seek(uint16_t handle, uint32_t offset) { return move_pointer(0x00, handle, offset, &position); }

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    if (!transfer(0x3F, handle, buffer, count, moved)) return false;
    if (!head_known && *moved >= HEAD_BYTES) {
        head_at = position;
        __builtin_memcpy(&head, buffer, HEAD_BYTES);
        head_known = true;
    }
    return true;
}

// A write of 0 bytes would cut the file at the file pointer.
bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    *moved = 0;
    if (count == 0) return true;
    if (!still_as_read(handle, count)) return false;
    return transfer(0x40, handle, buffer, count, moved);
}

// 3Eh: BX the handle.
bool file_close(uint16_t handle) {
    IntRegs* regs = service_regs();
    regs->ah = 0x3E;
    regs->bx = handle;
    return !carry_set(int_service(DOS));
}
