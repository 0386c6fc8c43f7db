// Standard output and error as a Windows program has them: a console takes
// UTF-16, anything else (a pipe, a file) the program's UTF-8 bytes.
#pragma once
#include <windows.h>

#include <string>

// Writes all of the UTF-8 text: "" when it went, else the system's reason.
// To a console, control bytes but line feeds are shown as \xHH first, as on
// a terminal.
std::string write_standard(DWORD which, const std::string& text);
// The system's words for an error number of GetLastError, without the
// line break they end with.
std::string system_error_text(DWORD error);
