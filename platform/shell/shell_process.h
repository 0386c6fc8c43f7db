// What the process host of a program started from a shell gives its front
// end beside platform/process.h: standard output and error, the current
// directory, and the system's words for a file host's error. The POSIX host
// and the Windows host each keep these promises.
#pragma once
#include <string>

// Writes text, in the locale's character set, to standard output and
// flushes it: "" when all of it went, else the system's reason.
std::string shell_write_output(const std::string& text);
// Writes text to standard error, after all that standard output was given.
void shell_write_error(const std::string& text);
// Makes the directory the current one: "" when it is, else the system's
// reason.
std::string shell_enter_directory(const char* directory);
// The name with the path of the current directory before it, as a user
// would look for the file; the name alone when that path is not known.
std::string shell_path_here(const std::string& name);
// The system's words for FileFailure::error.
std::string shell_error_text(int error);
// Whether FileFailure::error says there is no such file or directory.
bool shell_error_is_missing(int error);
