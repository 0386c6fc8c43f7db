// One emulator session (DOSBox, or DOSBox-X under node) that runs many cases
// of PELKOCFG.COM, each in a directory of its own, and brings back what each
// left behind.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/run_state.h"
#include "platform/memory/memory_files.h"
#include "tests/support/temp_dir.h"

struct DosCase {
    std::string what;           // for messages
    std::optional<Bytes> file;  // PELKO.COM; none: no such file
    bool read_only = false;
    // Driven: through DOSRUN.COM with these keys, keeping the screen and the
    // state. Otherwise the program runs from the batch file itself. Either
    // way standard output goes to OUT.TXT.
    bool driven = true;
    std::vector<uint16_t> keys;  // and the mouse's words among them (tests/support/mouse_words.h)
    std::string arguments;           // the command tail after the program's name
    int start_mode = -1;             // set by DOSRUN before the run; -1: the machine's usual mode
    unsigned memory_paragraphs = 0;  // the program's memory block, when not all there is
    // DOS's side, played by DOSRUN: the nth call of one file service meets a
    // critical error (INT 24h code: 0 write-protected, 2 not ready), which
    // the memory host turns into that call failing; DOS says it is 2.11;
    // breaks are looked for before every call, as with BREAK ON.
    struct CriticalError {
        MemoryFileOp op;
        unsigned nth;
        unsigned code;
    };
    std::optional<CriticalError> critical_error;
    bool dos2 = false;
    bool break_on = false;
    // INT 33h as DOSRUN's /N sets it (run_state.h); the memory host is given
    // the same: a driver, one that finds no mouse, or none.
    uint8_t mouse = MOUSE_SCRIPTED;
    // DOSRUN's /W: each key waits this many checks before it is there.
    unsigned hold_checks = 0;
    // DOSRUN's /F, as a disk swapped or another program's change while the
    // menus are open: just before the program's nth open, PELKO.COM becomes
    // these bytes (SWAP.BIN); the memory host is given the same.
    struct Swap {
        unsigned nth_open;
        Bytes file;
    };
    std::optional<Swap> swap;
};

struct DosResult {
    std::string errorlevel;  // as IF ERRORLEVEL read it back: "100", or a range "4-99"
    Bytes out;               // OUT.TXT: what the run wrote to standard output
    Bytes screen;            // SCREEN.BIN of a driven run
    RunState state{};        // STATE.BIN of a driven run
    std::optional<Bytes> file;
};

enum class Emulator { DOSBOX, DOSBOX_X };
const char* emulator_name(Emulator emulator);

// How a session of DOSBox-X ended, from what node left: the runner writes
// its result file last, so a node that ended without one crashed.
enum class SessionEnd { ENDED, TIME_LIMIT, CRASHED };
// result: the result file's text, if there is one; exit_code: node's, -1
// when it was killed at the time limit.
SessionEnd session_end(const std::optional<std::string>& result, int exit_code);

struct DosboxRun {
    std::vector<DosResult> results;  // one per case, in order
    int status = -1;                 // of DOSBox under its time limit; of node for DOSBox-X
    SessionEnd end = SessionEnd::CRASHED;
    int attempts = 0;  // DOSBox-X: a second one after a crash of the emulator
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

// machine: the emulator's machine setting ("svga_s3", "hercules"); cputype:
// DOSBox-X's processor ("8086", "286", "386"), empty for its usual one.
// DOSBox runs as an unprivileged user when we are root, so that a read-only
// file stays read-only inside it. A DOSBox-X session whose emulator crashed
// is run once more; one that ran out of time or went wrong is not.
DosboxRun run_session(Emulator emulator, const std::string& machine, const std::vector<DosCase>& cases,
                      const std::string& cputype = "");
// DOSBox at a fixed speed ("fixed 20000", in DOSBox's cycles setting), for
// timing runs by the BIOS clock; the program is com, another build of it.
DosboxRun run_dosbox_timed(const std::string& machine, const std::vector<DosCase>& cases, const std::string& cycles,
                           const std::string& com = PELKOCFG_COM);
inline DosboxRun run_dosbox(const std::string& machine, const std::vector<DosCase>& cases) {
    return run_session(Emulator::DOSBOX, machine, cases);
}

// The exit codes that IF ERRORLEVEL tells apart exactly; any other code
// reads back as the range it falls in.
std::string errorlevel_text(int code);
