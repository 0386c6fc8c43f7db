// --show: every setting of a record as a "name = value" line.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>

#include "app/config_record.h"

// The text of a sample: letters that no hexadecimal byte has, so that a
// line of --show copied from the terminal reads back as the bytes alone.
inline constexpr char ATTRIBUTE_SAMPLE[] = "Xx";

// ATTRIBUTE_SAMPLE in the look of the attribute (a monochrome set as a
// monochrome display shows it), then the plain look again; "" for none. An
// empty function: plain text, no samples at all.
using AttributeSample = std::function<std::string(uint8_t attribute, bool monochrome_set)>;

// In the record's field order. The values are the items editor's texts; a
// value outside its item's list is its number with a note; the attribute
// sets are eight hexadecimal bytes, each followed by its sample where
// there is one.
std::string settings_text(const ConfigRecord& record, const AttributeSample& sample);
