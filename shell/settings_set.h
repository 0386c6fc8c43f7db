// --set: one NAME=VALUE applied to a record.
#pragma once
#include <string>

#include "app/config_record.h"

// Applies the assignment to the record and returns true, or leaves the
// record as it was and gives the reason, naming the bad part.
//   a toggle or cycle: one of its value words (any case; a word in double
//     quotes also without them) or its number (decimal or 0x hexadecimal)
//   form_length: as the entry field takes it, 0 to 65,535, commas allowed
//   file_capacity: the same, from 100
//   support_path: code page 437 text of at most 50 characters
//   an attribute set: eight hexadecimal bytes apart by blanks or commas;
//     NAME[i] (i from 0 to 7) sets byte i alone
bool apply_setting(ConfigRecord* record, const std::string& assignment, std::string* reason);
