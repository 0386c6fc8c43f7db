// The words the shell's completion offers, taken from the program's own
// tables so that they never drift from them. One word a line.
#pragma once
#include <string>

// request[0..count) is one of:
//   options        the options a first argument may be (options: theirs)
//   settings       the names --set takes
//   values NAME    the value words of that setting; none for the path, a
//                  number or an attribute set
// False for any other request.
bool completion_words(int count, const char* const* request, const std::string& options, std::string* words);
