// A mouse report as an xterm sends it in mode 1006's form: the button code
// and the 1-based cell in decimal, M for a press, m for a release.
#pragma once
#include <string>

inline std::string sgr_mouse_report(int code, int row, int column, char final) {
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" + std::to_string(row) + final;
}
