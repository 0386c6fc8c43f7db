// The one-line reason the command line gives on standard error when it ends
// with a record result of 1, 2 or 3.
#pragma once
#include <stdint.h>

#include <string>

// Which file, which step and the system's error text; for a record that was
// read but not recognised, what was found instead.
std::string record_failure_text(uint8_t result);

// An exit report for set_exit_report: writes the reason for 1, 2 and 3.
void report_record_failure(uint8_t code);
