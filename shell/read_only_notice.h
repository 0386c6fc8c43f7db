// What the interactive mode says at once when PELKO.COM cannot be saved,
// longest first: the console or terminal shows the longest that fits.
#pragma once

inline constexpr const char* READ_ONLY_NOTICE[] = {
    "PELKO.COM is read-only here: changes cannot be saved",
    "PELKO.COM is read-only: no saving",
    "Read-only",
    nullptr,
};
