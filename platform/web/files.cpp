// DOS's file services on the one file the user gave the page, held by the
// page as bytes. The rules are the disk's: only PELKO.COM opens, a read-only
// file does not open for writing, a write stops at the end of the file, and
// the file is given back when a handle that wrote is closed; a failure to
// give it back is a failed close. Pretends: there is no directory, so any
// other name is a missing file.
#include "platform/files.h"

#include "platform/common/ascii.h"
#include "platform/web/page.h"

namespace {

enum : uint16_t { FIRST_HANDLE = 5, HANDLES = 4 };

struct Handle {
    bool open, writing, wrote;
    uint32_t position;
};
Handle handles[HANDLES];
bool read_only = false;

Handle* handle_of(uint16_t handle) {
    if (handle < FIRST_HANDLE || handle >= FIRST_HANDLE + HANDLES) return nullptr;
    Handle* h = &handles[handle - FIRST_HANDLE];
    return h->open ? h : nullptr;
}

// What is left of the file from the handle's position on, at most count.
uint16_t within_file(const Handle* h, uint16_t count) {
    const int32_t size = page_file_size();
    if (size < 0 || h->position >= static_cast<uint32_t>(size)) return 0;
    const uint32_t left = static_cast<uint32_t>(size) - h->position;
    return left < count ? static_cast<uint16_t>(left) : count;
}

}  // namespace

bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    if (access != FILE_ACCESS_READ && access != FILE_ACCESS_WRITE) return false;
    if (page_file_size() < 0 || !ascii_same_name(name, "PELKO.COM")) return false;
    if (access == FILE_ACCESS_WRITE && read_only) return false;
    for (uint16_t i = 0; i < HANDLES; ++i) {
        if (handles[i].open) continue;
        handles[i] = Handle{true, access == FILE_ACCESS_WRITE, false, 0};
        *handle = static_cast<uint16_t>(FIRST_HANDLE + i);
        return true;
    }
    return false;
}

// Past the end is allowed, as on DOS.
bool file_seek(uint16_t handle, uint32_t offset) {
    Handle* h = handle_of(handle);
    if (h == nullptr) return false;
    h->position = offset;
    return true;
}

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    Handle* h = handle_of(handle);
    if (h == nullptr || h->writing) return false;
    const uint16_t n = within_file(h, count);
    if (n > 0) page_file_read(h->position, buffer, n);
    h->position += n;
    *moved = n;
    return true;
}

bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    Handle* h = handle_of(handle);
    if (h == nullptr || !h->writing) return false;
    const uint16_t n = within_file(h, count);
    if (n > 0) {
        page_file_write(h->position, buffer, n);
        h->wrote = true;
    }
    h->position += n;
    *moved = n;
    return true;
}

// A failed close still gives the handle up.
bool file_close(uint16_t handle) {
    Handle* h = handle_of(handle);
    if (h == nullptr) return false;
    h->open = false;
    return !h->wrote || page_file_saved() == 1;
}

// The page's side: whether the file it gave may be written.
extern "C" PELKO_PAGE_EXPORT(files_start) void files_start(uint32_t file_read_only) {
    read_only = file_read_only != 0;
}
