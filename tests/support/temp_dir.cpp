/*
 * Gives a test a directory that is removed with its TempDir, and files with known contents.
 * file_with_record lays a record over pattern_bytes and record_in takes one out, both placing byte
 * i at in_file(i), so the two must keep to the same mapping.
 */
#include "tests/support/temp_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir(bool enter) {
    const char* base = getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/pelkocfg-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = name.data();
    if (enter) {
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The directory is left before it is removed; the error codes keep the destructor from
    // throwing.
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::string& path, const Bytes& bytes, mode_t mode) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            close(fd);
            throw std::runtime_error("cannot write " + path);
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
    // Done last and by chmod, since open's mode is cut by the umask and doesn't touch a file
    // already there.
    if (chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot chmod " + path);
}

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool path_exists(const std::string& path) {
    struct stat st;
    // lstat doesn't follow links, so a dangling one exists too.
    return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> directory_names(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Bytes pattern_bytes(size_t size) {
    Bytes bytes(size);
    // Bytes 0 and 1 are C3h and DEh; i / 256 makes byte 256 C2h, so that data shifted by 256 is
    // told apart.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(0xC3 ^ (i * 29 + i / 256));
    return bytes;
}

Bytes file_with_record(const void* record, size_t size) {
    Bytes bytes = pattern_bytes(size);
    const uint8_t* from = static_cast<const uint8_t*>(record);
    // size is the file's, not the record's: record must hold CONFIG_RECORD_SIZE bytes, and copying
    // stops at the first whose place is past the end.
    for (size_t i = 0; i < CONFIG_RECORD_SIZE && in_file(i) < size; ++i) bytes[in_file(i)] = from[i];
    return bytes;
}

ConfigRecord record_in(const Bytes& file) {
    ConfigRecord record{};
    uint8_t* to = reinterpret_cast<uint8_t*>(&record);
    // Bytes a short file doesn't reach stay zero.
    for (size_t i = 0; i < CONFIG_RECORD_SIZE && in_file(i) < file.size(); ++i) to[i] = file[in_file(i)];
    return record;
}

std::string real_path(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string text = resolved;
    // realpath allocated the text, being given null for a buffer.
    free(resolved);
    return text;
}
