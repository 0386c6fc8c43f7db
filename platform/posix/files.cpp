// DOS file services on a POSIX file system. A name is looked up in the
// current directory only: the exact name first, then a case-insensitive match
// (the first in byte order when several exist, so the choice is stable).
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

bool plain_name(const char* name) { return name[0] != 0 && std::strchr(name, '/') == nullptr; }

// DOS folds only a to z; strcasecmp would follow the locale.
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name_ignoring_case(const char* a, const char* b) {
    size_t i = 0;
    while (a[i] != 0 && fold(a[i]) == fold(b[i])) ++i;
    return a[i] == 0 && b[i] == 0;
}

std::string find_in_current_directory(const char* name) {
    struct stat st;
    if (lstat(name, &st) == 0) return name;
    std::string best;
    DIR* dir = opendir(".");
    if (dir == nullptr) return best;
    while (dirent* entry = readdir(dir)) {
        if (!same_name_ignoring_case(entry->d_name, name)) continue;
        if (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
    }
    closedir(dir);
    return best;
}

// A file with no write bit at all is treated as DOS treats its read-only
// attribute: it cannot be opened for writing, not even by root.
bool read_only(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace

bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    if (!plain_name(name)) return false;
    int flags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    if (access == FILE_ACCESS_READ)
        flags |= O_RDONLY;
    else if (access == FILE_ACCESS_WRITE)
        flags |= O_WRONLY;
    else
        return false;
    std::string path = find_in_current_directory(name);
    if (path.empty()) return false;
    // Devices, FIFOs and the like are refused before they are opened, as an
    // open can have side effects there; O_NONBLOCK and the fstat below cover
    // a name that changes in between.
    struct stat before;
    if (stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return false;
    int fd = open(path.c_str(), flags);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (access == FILE_ACCESS_WRITE && read_only(st)) ||
        fd > 0xFFFF) {
        close(fd);
        return false;
    }
    int status = fcntl(fd, F_GETFL);
    if (status == -1 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        close(fd);
        return false;
    }
    *handle = static_cast<uint16_t>(fd);
    return true;
}

bool file_seek(uint16_t handle, uint32_t offset) {
    return lseek(handle, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    // One block, as DOS moves it: keep reading until the count or the end of the file.
    size_t done = 0;
    while (done < count) {
        ssize_t n = read(handle, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *moved = static_cast<uint16_t>(done);
            return false;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    *moved = static_cast<uint16_t>(done);
    return true;
}

// Never lengthens the file: a block that would run past its end is cut
// there, which the caller sees as a short write.
bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    *moved = 0;
    struct stat st;
    off_t at = lseek(handle, 0, SEEK_CUR);
    if (at < 0 || fstat(handle, &st) != 0) return false;
    size_t room = st.st_size > at ? static_cast<size_t>(st.st_size - at) : 0;
    size_t limit = count < room ? count : room;
    size_t done = 0;
    while (done < limit) {
        ssize_t n = write(handle, static_cast<const char*>(buffer) + done, limit - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *moved = static_cast<uint16_t>(done);
            if (done == 0) return false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    *moved = static_cast<uint16_t>(done);
    return true;
}

bool file_close(uint16_t handle) { return close(handle) == 0; }
