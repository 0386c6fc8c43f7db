// run_script, and through it draw_box and draw_divider, on any script whose
// boxes and dividers keep to their limits: every store lands inside the
// 4000-byte buffer and nothing is read past the instruction that ends it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/script_input.h"
#include "platform/memory/memory_host.h"
#include "screen/script.h"
#include "screen/video_state.h"
#include "tests/support/fresh_run.h"

namespace {

// Operand bytes after an opcode, OP_TEXT's text apart.
size_t operand_count(uint8_t op) {
    switch (op) {
        case OP_CHAR:
            return 1;
        case OP_BOX:
            return 8;
        case OP_DIVIDER:
            return 5;
        case OP_RUN_ADVANCE:
            return 2;
        default:
            return op >= OP_MOVE ? 1 : 0;  // OP_RUN and OP_MOVE take one, OP_ATTRIBUTE none
    }
}

uint8_t frame_set_within_limits(uint8_t number) { return static_cast<uint8_t>(FRAME_SINGLE + number % 4); }

// Callers keep right >= left + 1; the far operand gives way.
void span_within_limits(uint8_t& low, uint8_t& high) {
    low = std::min<uint8_t>(low, 254);
    high = std::max<uint8_t>(high, static_cast<uint8_t>(low + 1));
}

struct Script {
    std::vector<uint8_t> bytes;
    bool ends_with_end;  // else an invalid opcode ends it
};

// The input's instructions up to the one that ends the script, boxes and
// dividers brought within their limits; an input that stops short of an end
// gets OP_END after its last whole instruction.
Script script_from(const uint8_t* data, size_t size) {
    Script script{{}, true};
    size_t at = 0;
    while (at < size) {
        const uint8_t op = data[at];
        if (op == OP_END) break;
        if (op > OP_RUN_ADVANCE && op < OP_ATTRIBUTE) {
            script.bytes.push_back(op);
            script.ends_with_end = false;
            return script;
        }
        size_t length = 1 + operand_count(op);
        if (op == OP_TEXT) {
            const void* nul = std::memchr(data + at + 1, 0, size - at - 1);
            if (nul == nullptr) break;
            length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - (data + at)) + 1;
        }
        if (at + length > size) break;
        const size_t start = script.bytes.size();
        script.bytes.insert(script.bytes.end(), data + at, data + at + length);
        uint8_t* operands = script.bytes.data() + start + 1;
        if (op == OP_BOX) {
            span_within_limits(operands[0], operands[2]);
            span_within_limits(operands[1], operands[3]);
            operands[7] = frame_set_within_limits(operands[7]);
        } else if (op == OP_DIVIDER) {
            span_within_limits(operands[0], operands[2]);
            operands[4] = frame_set_within_limits(operands[4]);
        }
        at += length;
    }
    script.bytes.push_back(OP_END);
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < SCRIPT_HEADER_SIZE) return -1;
    const uint8_t flags = data[SCRIPT_HEADER_FLAGS];
    fresh_run((flags & SCRIPT_FLAG_MONO) ? MODE_MONO : MODE_CO80);
    screen_init();
    set_snow_check((flags & SCRIPT_FLAG_SNOW) != 0);
    set_attribute_base(data[SCRIPT_HEADER_BASE]);
    set_position(data[SCRIPT_HEADER_ROW], data[SCRIPT_HEADER_COLUMN]);
    memory_clear_writes();

    const Script script = script_from(data + SCRIPT_HEADER_SIZE, size - SCRIPT_HEADER_SIZE);
    // Exactly the script on the heap: a read past its last byte is caught.
    const size_t length = script.bytes.size();
    std::unique_ptr<uint8_t[]> copy(new uint8_t[length]);
    std::memcpy(copy.get(), script.bytes.data(), length);

    const ScriptResult result = run_script(copy.get());
    fuzz_check(result.ok == script.ends_with_end, "success exactly when OP_END ends the script");
    fuzz_check(result.next == copy.get() + length, "the script is consumed up to its last byte");

    const MemoryCounts& counts = memory_counts();
    fuzz_check(counts.dropped == 0, "every store lies inside the 4000-byte buffer");
    fuzz_check(counts.status_reads_interrupts_on == 0, "retrace waits run with interrupts off");
    fuzz_check(memory_video().interrupts_enabled, "interrupts are on again after the script");
    for (const MemoryWrite& write : memory_writes())
        fuzz_check(write.segment == video_state.buffer_segment, "stores go to the adapter's own buffer");
    return 0;
}
