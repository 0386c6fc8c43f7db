// How fast PELKOCFG.COM answers a key while it waits, under DOSBox at a
// fixed speed, timed by the emulated BIOS clock: the time of one pass of
// its poll loop (a key check, and with a mouse driver the driver's count of
// presses too), with no driver, with DOSBox's own and with DOSRUN's, and
// the time a key takes to handle once it is there.
//
//   dos_benchmark [--com=PATH] [benchmark options]
//
// PATH measures another build of PELKOCFG.COM (the one before the mouse,
// say) with the same measures.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "dosbox_session.h"
#include "platform/keyboard.h"
#include "tests/support/keys.h"
#include "tools/make_sample/sample_file.h"

namespace {

const char* const CYCLES = "fixed 20000";
const unsigned HOLD = 200;         // checks each key waits before it is there
const int KEYS = 1001;             // m, then Down in CONFIG
const double TICK_US = 54925.4;    // the BIOS timer's tick

std::string com_path = PELKOCFG_COM;

struct Driver {
    const char* name;
    uint8_t mouse;
};
const Driver drivers[] = {
    {"no_driver", MOUSE_NO_VECTOR}, {"dosbox_driver", MOUSE_EMULATOR}, {"dosrun_driver", MOUSE_SCRIPTED}};

DosCase timed(uint8_t mouse, unsigned hold) {
    DosCase c;
    c.what = "timed";
    c.file = sample_file_bytes();
    c.keys.push_back(typed('m'));
    for (int i = 1; i < KEYS; ++i) c.keys.push_back(KEY_DOWN);
    c.mouse = mouse;
    c.hold_checks = hold;
    return c;
}

// One session for all: each driver with the keys held back and without.
void PollLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<DosCase> cases;
        for (const Driver& d : drivers) {
            cases.push_back(timed(d.mouse, 0));
            cases.push_back(timed(d.mouse, HOLD));
        }
        const DosboxRun run = run_dosbox_timed("svga_s3", cases, CYCLES, com_path);
        if (run.results.size() != cases.size()) {
            state.SkipWithError(("DOSBox did not run every case\n" + run.log).c_str());
            return;
        }
        for (size_t i = 0; i < std::size(drivers); ++i) {
            const RunState& at_once = run.results[2 * i].state;
            const RunState& held = run.results[2 * i + 1].state;
            if (!at_once.keys_ran_out || !held.keys_ran_out || held.keys_taken != KEYS) {
                state.SkipWithError("a run did not take its keys");
                return;
            }
            const double passes = double{HOLD} * KEYS;
            state.counters[std::string("poll_pass_us_") + drivers[i].name] =
                (double(held.ticks) - double(at_once.ticks)) * TICK_US / passes;
            state.counters[std::string("key_ms_") + drivers[i].name] = double(at_once.ticks) * TICK_US / 1000.0 / KEYS;
        }
        state.SetIterationTime(run.seconds);
    }
}

BENCHMARK(PollLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--com=", 6) == 0)
            com_path = argv[i] + 6;
        else
            rest.push_back(argv[i]);
    }
    int rest_count = static_cast<int>(rest.size());
    benchmark::Initialize(&rest_count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
