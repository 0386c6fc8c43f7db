#pragma once
#include <string>

// What the program wrote with console_write since the last clear.
const std::string& console_output();
void console_clear();
