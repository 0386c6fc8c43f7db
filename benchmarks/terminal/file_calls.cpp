// The system calls of `pelkocfg /Hxyz` on PELKO.COM, read and save apart,
// as strace sees them. The DOS program needs four each: open, seek, read or
// write, close; the rest are the checks that keep a device, a FIFO or a file
// other than the one read from being touched, and the flush.
#include <benchmark/benchmark.h>

#include "peers.h"
#include "tests/support/file_trace.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

void CommandLineFileCalls(benchmark::State& state) {
    if (!strace_available()) {
        state.SkipWithError("strace is not installed (scripts/install-deps installs it)");
        return;
    }
    FileTrace trace = {false, -1, {}, {}, {}};
    for (auto _ : state) {
        TempDir dir(false);
        write_file(dir / "PELKO.COM", sample_file_bytes());
        trace = trace_file_calls(peer(PEER_PELKOCFG).program, {"/Hxyz"}, dir.path(), "PELKO.COM");
    }
    if (!trace.traced || trace.exit_code != 0) {
        state.SkipWithError("the traced run did not save");
        return;
    }
    state.counters["read_calls"] = static_cast<double>(trace.read_calls.size());
    state.counters["write_calls"] = static_cast<double>(trace.write_calls.size());
    state.counters["other_calls_in_write"] = static_cast<double>(trace.calls_during_write.size());
    state.SetLabel("read: " + joined(trace.read_calls) + "; write: " + joined(trace.write_calls) +
                   "; also: " + joined(trace.calls_during_write));
}
BENCHMARK(CommandLineFileCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
