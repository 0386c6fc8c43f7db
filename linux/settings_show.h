// --show: every setting of a record as a "name = value" line.
#pragma once
#include <string>

#include "app/config_record.h"
#include "linux/colour_sample.h"

// In the record's field order. The values are the items editor's texts; a
// value outside its item's list is its number with a note; the attribute
// sets are eight hexadecimal bytes, each followed by its sample on a colour
// terminal.
std::string settings_text(const ConfigRecord& record, const SampleTerminal& terminal);
