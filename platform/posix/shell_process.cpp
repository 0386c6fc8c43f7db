// The shell program's process services on POSIX: stdio, chdir, getcwd and
// strerror; nothing is pretended.
#include "platform/shell/shell_process.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string shell_write_output(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return std::strerror(errno);
    return "";
}

void shell_write_error(const std::string& text) {
    std::fflush(stdout);  // what came before stays before
    std::fputs(text.c_str(), stderr);
}

std::string shell_enter_directory(const char* directory) {
    if (chdir(directory) != 0) return std::strerror(errno);
    return "";
}

std::string shell_path_here(const std::string& name) {
    char directory[PATH_MAX];
    if (getcwd(directory, sizeof directory) == nullptr) return name;
    return std::string(directory) + (directory[1] == 0 ? "" : "/") + name;
}

std::string shell_error_text(int error) { return std::strerror(error); }

bool shell_error_is_missing(int error) { return error == ENOENT; }
