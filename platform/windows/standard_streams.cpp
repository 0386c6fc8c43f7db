/*
 * Sends UTF-8 text to a standard handle and puts system error numbers into words. The handle is
 * looked up on each write, and its kind picks the path: a console gets the text made visible and
 * turned into UTF-16, anything else the bytes unchanged. Both paths loop until all is taken, and a
 * failure comes back as the system's words, so an empty result means success.
 */
#include "platform/windows/standard_streams.h"

#include "platform/text/visible_text.h"
#include "platform/windows/wide_text.h"

namespace {

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    // The NUL device is a character device too; only a console also has a mode to read.
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

}  // namespace

std::string system_error_text(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A number the system has no message for still gives a text, such as "error 12345".
    if (length == 0 || text == nullptr) return "error " + std::to_string(error);
    std::string words = utf8_from_utf16(reinterpret_cast<const char16_t*>(text));
    LocalFree(text);
    // The closing full stop goes too, so the words can stand inside a longer sentence.
    while (!words.empty() &&
           (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' || words.back() == '.'))
        words.pop_back();
    return words;
}

std::string write_standard(DWORD which, const std::string& text) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return system_error_text(ERROR_INVALID_HANDLE);
    if (is_console(handle)) {
        // Line by line: a line feed ends a line, any other control byte shows.
        std::string shown;
        for (size_t at = 0; at < text.size();) {
            // Each piece keeps its line feed: "a\nb" is shown as "a\n", then "b".
            const size_t end = text.find('\n', at);
            const size_t next = end == std::string::npos ? text.size() : end + 1;
            shown += visible_text(text.substr(at, next - at).c_str());
            at = next;
        }
        const std::u16string wide = utf16_from_utf8(shown);
        size_t done = 0;
        while (done < wide.size()) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written,
                               nullptr))
                return system_error_text(GetLastError());
            done += written;
        }
        return "";
    }
    size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr))
            return system_error_text(GetLastError());
        // A write that succeeds but takes nothing would repeat forever, so it counts as a fault.
        if (written == 0) return system_error_text(ERROR_WRITE_FAULT);
        done += written;
    }
    return "";
}
