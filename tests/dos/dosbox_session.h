// One DOSBox session that runs many cases of PELKOCFG.COM, each in a
// directory of its own, and brings back what each left behind.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/run_state.h"
#include "tests/support/temp_dir.h"

struct DosCase {
    std::string what;           // for messages
    std::optional<Bytes> file;  // PELKO.COM; none: no such file
    bool read_only = false;
    // Driven: through DOSRUN.COM with these keys, keeping the screen and the
    // state. Otherwise the program runs from the batch file itself. Either
    // way standard output goes to OUT.TXT.
    bool driven = true;
    std::vector<uint16_t> keys;
    std::string arguments;           // the command tail after the program's name
    int start_mode = -1;             // set by DOSRUN before the run; -1: the machine's usual mode
    unsigned memory_paragraphs = 0;  // the program's memory block, when not all there is
};

struct DosResult {
    std::string errorlevel;  // as IF ERRORLEVEL read it back: "100", or a range "4-99"
    Bytes out;               // OUT.TXT: what the run wrote to standard output
    Bytes screen;            // SCREEN.BIN of a driven run
    RunState state{};        // STATE.BIN of a driven run
    std::optional<Bytes> file;
};

struct DosboxRun {
    std::vector<DosResult> results;  // one per case, in order
    int status = -1;                 // of DOSBox under its time limit
    double seconds = 0;
    std::string log;                           // what DOSBox printed
    std::vector<std::string> config_problems;  // settings that did not take
};

// The paragraphs PELKOCFG.COM needs for its image, BSS and stack, and its
// stack's bounds, from its map.
struct ComLayout {
    unsigned paragraphs, stack_bottom, stack_top;
};
ComLayout pelkocfg_layout();

// machine: DOSBox's machine setting ("svga_s3", "hercules"). Run as an
// unprivileged user when we are root, so that a read-only file stays
// read-only inside DOSBox.
DosboxRun run_dosbox(const std::string& machine, const std::vector<DosCase>& cases);

// The exit codes that IF ERRORLEVEL tells apart exactly; any other code
// reads back as the range it falls in.
std::string errorlevel_text(int code);
