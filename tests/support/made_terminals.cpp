/*
 * Makes terminal entries and locales for a test by running the system's own tools, tic and
 * localedef, with the caller's directory as the place for the output. The terminfo source is
 * written into that directory first and stays there. An exit code of 0 from the tool is what
 * counts as success.
 */
#include "tests/support/made_terminals.h"

#include <fstream>

#include "tests/support/run_program.h"

const char* const LATIN1_LOCALE = "en_US.ISO-8859-1";

bool make_terminfo_entries(const std::string& directory) {
    std::string source = directory + "/entries.src";
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the append below and before tic reads it.
    std::ofstream(source) << "pelko-no-clear|cursor addressing but no clear,\n"
                             "\tcols#80, lines#25, cup=\\E[%i%p1%d;%p2%dH,\n"
                             "pelko-no-cup|a clear but no cursor addressing,\n"
                             "\tcols#80, lines#25, clear=\\E[H\\E[2J,\n"
                             "pelko-text-cup|cursor addressing that takes texts,\n"
                             "\tcols#80, lines#25, clear=\\E[H\\E[2J, cup=\\E[%p1%s;%p2%sH,\n"
                             "pelko-text-colours|colours that take texts and a length,\n"
                             "\tcols#80, lines#25, clear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH, colors#8,\n"
                             "\tsetaf=\\E[3%p1%sm, setab=\\E[4%p1%lm, hpa=\\E[%p1%:-10sG,\n"
                             "pelko-third-parameter|moves that take more numbers than they are given,\n"
                             "\tcols#80, lines#25, clear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH, colors#8,\n"
                             "\tsetaf=\\E[3%p1%dm, setab=\\E[4%p1%dm, cuf=\\E[%p3%dC, vpa=\\E[%d;%d;%dd,\n"
                             "pelko-kmous|a mouse, but no ECMA-48 cursor addressing,\n"
                             "\tcols#80, lines#25, clear=\\EH\\EJ, cup=\\EY%p1%' '%+%c%p2%' '%+%c, kmous=\\E[M,\n";
    // An xterm whose attribute reset is 300 bytes long: with the rest of what
    // leaves the screen, more than any small fixed buffer holds.
    std::string long_sgr0 = "\\E(B";
    // Each \E[m is three bytes once compiled, and so is the \E(B before them: 3 + 100 * 3 makes
    // 303.
    for (int i = 0; i < 100; ++i) long_sgr0 += "\\E[m";
    // app keeps the entries written above. sgr0 stands before use=, so it wins over the one in
    // xterm-256color, which supplies the rest.
    std::ofstream(source, std::ios::app) << "pelko-long-leave|an xterm with long leave sequences,\n"
                                            "\tsgr0="
                                         << long_sgr0 << ", use=xterm-256color,\n";
    return run_program("/usr/bin/tic", {"-o", directory, source}).exit_code == 0;
}

bool make_locale(const std::string& directory, const std::string& charmap) {
    // The slash in the output name makes localedef write a directory there instead of adding to
    // the system's locale archive.
    return run_program("/usr/bin/localedef", {"-i", "en_US", "-f", charmap, directory + "/en_US." + charmap})
               .exit_code == 0;
}

// The charmap has to be the part of LATIN1_LOCALE after "en_US.", or the locale made would not be
// found by that name.
bool make_latin1_locale(const std::string& directory) { return make_locale(directory, "ISO-8859-1"); }
