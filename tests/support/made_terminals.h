// Terminal types and locales the machine lacks, made for a test in a
// scratch directory: terminfo entries of our own, compiled with tic, and an
// ISO-8859-1 locale, compiled with localedef from Debian's locales package.
#pragma once
#include <string>

// Entries for TERMINFO=directory: "pelko-no-clear", which addresses the
// cursor but has no clear, and "pelko-no-cup", the other way round;
// damaged ones, whose parameterised strings take texts where their
// capabilities give numbers: "pelko-text-cup" (cup) and "pelko-text-colours"
// (setaf, setab, hpa); "pelko-third-parameter", whose cuf takes a parameter
// it is not given (and whose vpa pops three); "pelko-kmous", a mouse
// (kmous) on a terminal that is not addressed as ECMA-48's are;
// "pelko-long-leave", an xterm whose sgr0 alone is over 300 bytes long. False
// when tic fails.
bool make_terminfo_entries(const std::string& directory);

// en_US.ISO-8859-1 for LOCPATH=directory; false when localedef fails.
bool make_latin1_locale(const std::string& directory);
extern const char* const LATIN1_LOCALE;
// en_US in another character set (charmap, such as "ISO-8859-15"), named
// "en_US." and the charmap, for LOCPATH=directory.
bool make_locale(const std::string& directory, const std::string& charmap);
