// The shell program's process services on Windows: the standard streams as
// a console or bytes, the current directory by its UTF-16 name, and the
// system's own words for an error.
#include "platform/shell/shell_process.h"

#include <windows.h>

#include "platform/windows/standard_streams.h"
#include "platform/windows/wide_text.h"

std::string shell_write_output(const std::string& text) { return write_standard(STD_OUTPUT_HANDLE, text); }

void shell_write_error(const std::string& text) { write_standard(STD_ERROR_HANDLE, text); }

std::string shell_enter_directory(const char* directory) {
    const std::u16string wide = utf16_from_utf8(directory);
    if (wide.empty()) return system_error_text(ERROR_PATH_NOT_FOUND);
    if (!SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(wide.c_str())))
        return system_error_text(GetLastError());
    return "";
}

std::string shell_path_here(const std::string& name) {
    wchar_t directory[MAX_PATH + 1];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, directory);
    if (length == 0 || length > MAX_PATH) return name;
    std::string path = utf8_from_utf16(reinterpret_cast<const char16_t*>(directory));
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + name;
}

std::string shell_error_text(int error) { return system_error_text(static_cast<DWORD>(error)); }

bool shell_error_is_missing(int error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
