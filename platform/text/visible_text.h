// Text from outside shown on a terminal: no byte of it may act as a control
// code there.
#pragma once
#include <string>

// The text with every control byte written as \xHH: C0 codes and DEL, C1
// codes in UTF-8, and bytes that are not part of well-formed UTF-8 (a lone
// 0x9B is a control on an 8-bit terminal). A line feed that ends the text
// stays, as it ends the line. Well-formed characters pass unchanged.
std::string visible_text(const char* text);
