// The shell program's one line of reason on standard error.
#pragma once
#include <string>

// "pelkocfg: " and the text as one line on standard error, its control bytes
// and any bytes that are not UTF-8 shown as \xHH.
void error_line(const std::string& text);
