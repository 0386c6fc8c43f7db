// Text from the command line quoted in a reason.
#pragma once
#include <string>

// Its first 60 characters, then "..." when there is more, so that the line
// stays short however long the argument.
std::string echoed(const std::string& text);
// The same in double quotes.
std::string quoted(const std::string& text);
