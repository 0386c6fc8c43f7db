#include "tests/support/made_terminals.h"

#include <fstream>

#include "tests/support/run_program.h"

const char* const LATIN1_LOCALE = "en_US.ISO-8859-1";

bool make_terminfo_entries(const std::string& directory) {
    std::string source = directory + "/entries.src";
    std::ofstream(source) << "pelko-no-clear|cursor addressing but no clear,\n"
                             "\tcols#80, lines#25, cup=\\E[%i%p1%d;%p2%dH,\n"
                             "pelko-no-cup|a clear but no cursor addressing,\n"
                             "\tcols#80, lines#25, clear=\\E[H\\E[2J,\n";
    return run_program("/usr/bin/tic", {"-o", directory, source}).exit_code == 0;
}

bool make_latin1_locale(const std::string& directory) {
    return run_program("/usr/bin/localedef",
                       {"-i", "en_US", "-f", "ISO-8859-1", directory + "/" + LATIN1_LOCALE})
               .exit_code == 0;
}
