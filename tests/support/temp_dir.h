// A scratch directory per test, and whole-file helpers.
#pragma once
#include <stdint.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/config_record.h"

using Bytes = std::vector<uint8_t>;

// Makes a fresh directory and, if asked, changes into it; on destruction goes
// back to where it was and removes the directory with all it holds.
class TempDir {
  public:
    explicit TempDir(bool enter = true);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    std::string previous_;
};

void write_file(const std::string& path, const Bytes& bytes, mode_t mode = 0644);
Bytes read_file(const std::string& path);
bool path_exists(const std::string& path);
// The path with every symbolic link resolved, as getcwd names it there.
std::string real_path(const std::string& path);
// Names in a directory, sorted, without "." and "..".
std::vector<std::string> directory_names(const std::string& path);

// size bytes of a pattern that no record field has, so stray writes show.
Bytes pattern_bytes(size_t size);
// pattern_bytes with the given record placed at its offset, as far as it fits.
Bytes file_with_record(const void* record, size_t size);

// Where a byte of the record stands in PELKO.COM, e.g.
// in_file(offsetof(ConfigRecord, sort_ascending)).
constexpr size_t in_file(size_t record_offset) { return CONFIG_RECORD_OFFSET + record_offset; }
// The record a file holds, zero-filled where the file is too short.
ConfigRecord record_in(const Bytes& file);
