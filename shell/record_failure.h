// The record operations as the command line runs them: each failure ends
// the process with its result and one line of reason on standard error.
#pragma once
#include <stdint.h>

#include <string>

#include "app/config_record.h"

// Which file, which step and the system's error text; for a record that was
// read but not recognised, what was found instead (the bytes in record).
std::string record_failure_text(uint8_t result, const ConfigRecord& record);

// Why the latest read or save failed, once the program ends: "" when no
// file was opened, or the latest read and save went through and record (as
// read, or as it was saved) is a settings record.
std::string interactive_failure_text(const ConfigRecord& record);

// For an exit handler of the interactive mode, set up before the host's
// own so that it runs after the console or terminal is given back: says
// why the latest read or save of the run's record failed, if one did.
void report_interactive_failure();

// Reads and checks the record; on a failure says why and exits with the result.
void read_record_or_exit(ConfigRecord* record);
// Writes the record and exits with the result, saying why when it failed.
[[noreturn]] void write_record_and_exit(const ConfigRecord& record);
