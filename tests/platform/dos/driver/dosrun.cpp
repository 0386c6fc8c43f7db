// DOSRUN.COM: runs a program under a key script and keeps what it left.
//
//   DOSRUN [/Mmode] [/Sbottom,top] [/Lparagraphs] [/Efunction,nth,code] [/V2] [/B]
//          KEYS PROGRAM [ARGUMENT...]
//
// KEYS holds 16-bit key codes, low byte first; INT 16h serves them to the
// program one by one and ends it with code EEh once they are used up.
// /M sets a video mode (decimal) first; /S gives the program's stack (hex
// offsets), so that the untouched part of it can be measured afterwards;
// /L leaves the program a memory block of only that many paragraphs (hex).
// /E makes the nth call (decimal) of INT 21h function (hex) meet a
// critical error with INT 24h code (decimal) as DOS would, /V2 makes DOS
// say it is 2.11, and /B looks for a break before every call as DOS does
// with BREAK ON: a Ctrl+Break (key 0000h) taken, or a Ctrl+C (character 03h)
// as the next key. Until the program puts its own there, INT 23h and 24h
// are what DOS's would do: end the program, and answer Abort.
// Writes SCREEN.BIN (the 4000 bytes of the video buffer in use) and
// STATE.BIN (run_state.h) to the current directory and exits with the
// program's code.
#include "hook.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/int_call.h"
#include "platform/files.h"
#include "platform/video.h"
#include "run_state.h"

extern "C" const uint8_t psp_command_tail[COMMAND_TAIL_BYTES];
extern "C" const uint16_t psp_environment;
extern "C" char __com_paragraphs[];

namespace {

enum : uint16_t { CHUNK = 512 };

CommandLine line;
RunState state;
uint8_t buffer[SCREEN_BYTES];
uint8_t child_tail[COMMAND_TAIL_BYTES + 1];
uint8_t blank_fcb[2][37];

struct __attribute__((packed)) ExecBlock {
    uint16_t environment;  // 0: a copy of ours
    uint16_t tail_offset, tail_segment;
    uint16_t fcb1_offset, fcb1_segment;
    uint16_t fcb2_offset, fcb2_segment;
} exec_block;

uint16_t our_segment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

uint16_t near(const void* pointer) { return static_cast<uint16_t>(near_offset(pointer)); }

void far_copy(uint16_t to_segment, uint16_t to_offset, uint16_t from_segment, uint16_t from_offset,
              uint16_t count) {
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmovw %w3, %%es\n\tmovw %w4, %%ds\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
        : "+S"(from_offset), "+D"(to_offset), "+c"(count)
        : "r"(to_segment), "r"(from_segment)
        : "memory");
}

[[noreturn]] void leave(uint8_t code) {
    int_service(0x21, 0x4C00u | code);
    for (;;) {
    }
}

void say(const char* text) {
    uint16_t n = 0;
    while (text[n] != 0) ++n;
    int_service(0x21, 0x4000, 2, n, near(text));
}

[[noreturn]] void fail(const char* text) {
    say("DOSRUN: ");
    say(text);
    say("\r\n");
    leave(0xFF);
}

unsigned parse(const char* text, unsigned base) {
    unsigned value = 0;
    for (; *text != 0 && *text != ','; ++text) {
        char c = *text;
        unsigned digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c - 'a' + 10;
        value = value * base + digit;
    }
    return value;
}

const char* after_comma(const char* text) {
    while (*text != 0 && *text != ',') ++text;
    return *text == ',' ? text + 1 : text;
}

void write_file(const char* name, const void* bytes, uint16_t count) {
    const IntRegs* regs = int_service(0x21, 0x3C00, 0, 0, near(name));
    if (carry_set(regs)) fail("cannot create an output file");
    uint16_t handle = static_cast<uint16_t>(regs->eax);
    uint16_t moved;
    if (!file_write(handle, bytes, count, &moved) || moved != count || !file_close(handle))
        fail("cannot write an output file");
}

// The script goes into a block of its own, so that its length is bounded
// only by memory.
void load_keys(const char* name) {
    uint16_t handle;
    if (!file_open(name, FILE_ACCESS_READ, &handle)) fail("cannot open the key script");
    const IntRegs* regs = int_service(0x21, 0x4202, handle, 0, 0);
    uint32_t bytes = (regs->edx & 0xFFFF) << 16 | (regs->eax & 0xFFFF);
    if (carry_set(regs) || !file_seek(handle, 0)) fail("cannot read the key script");
    state.keys_total = bytes / 2;
    hook_keys_left = state.keys_total;
    regs = int_service(0x21, 0x4800, (bytes + 15) / 16 + 1);
    if (carry_set(regs)) fail("no memory for the key script");
    uint16_t segment = static_cast<uint16_t>(regs->eax);
    hook_next[0] = 0;
    hook_next[1] = segment;
    for (uint32_t done = 0;;) {
        uint16_t moved;
        if (!file_read(handle, buffer, CHUNK, &moved)) fail("cannot read the key script");
        if (moved == 0) break;
        far_copy(static_cast<uint16_t>(segment + (done >> 4)), done & 15, our_segment(), near(buffer), moved);
        done += moved;
    }
    file_close(handle);
}

// Interrupt vectors at 0000:0000, written with interrupts off.
void set_vector(uint8_t number, const uint32_t* vector) {
    asm volatile("cli");
    far_copy(0, static_cast<uint16_t>(number * 4), our_segment(), near(vector), 4);
    asm volatile("sti");
}

uint32_t get_vector(uint8_t number) {
    uint32_t vector;
    far_copy(our_segment(), near(&vector), 0, static_cast<uint16_t>(number * 4), 4);
    return vector;
}

uint32_t ours(void (*routine)()) {
    return static_cast<uint32_t>(our_segment()) << 16 | near(reinterpret_cast<const void*>(routine));
}

// DOS gives the program a copy of our environment, then the largest free
// block; a block taken in between leaves it the size asked for. Some DOSes
// give the copy room to spare, as they gave ours: the copy takes what ours
// holds, or as much as our block has, whichever is more, and a paragraph
// for a longer name.
void leave_only(uint16_t paragraphs, const char* path) {
    far_copy(our_segment(), near(buffer), psp_environment, 0, SCREEN_BYTES);
    uint16_t bytes = 0;
    while (bytes + 1 < SCREEN_BYTES && (buffer[bytes] != 0 || buffer[bytes + 1] != 0)) ++bytes;
    bytes += 4;  // the two NULs and the count word before the program's name
    for (const char* c = path; *c != 0; ++c) ++bytes;
    uint16_t needed = static_cast<uint16_t>((bytes + 1 + 15) / 16);
    uint16_t ours;  // the size word of the block header just below our environment
    far_copy(our_segment(), near(&ours), static_cast<uint16_t>(psp_environment - 1), 3, 2);
    if (ours + 1 > needed) needed = static_cast<uint16_t>(ours + 1);
    uint16_t environment = static_cast<uint16_t>(needed + 1);  // and its block header

    const IntRegs* regs = int_service(0x21, 0x4800, 0xFFFF);  // fails, telling the largest block
    uint16_t largest = static_cast<uint16_t>(regs->ebx);
    uint16_t keep = static_cast<uint16_t>(paragraphs + environment);
    if (largest <= keep + 1 || carry_set(int_service(0x21, 0x4800, largest - keep - 1)))
        fail("cannot leave the memory asked for");
}

void run_program(const char* path, int first_argument) {
    uint8_t length = 0;
    for (int i = first_argument; i < line.argc; ++i) {
        child_tail[1 + length++] = ' ';
        for (const char* c = line.argv[i]; *c != 0 && length < COMMAND_TAIL_BYTES - 2; ++c)
            child_tail[1 + length++] = static_cast<uint8_t>(*c);
    }
    child_tail[0] = length;
    child_tail[1 + length] = '\r';
    for (auto& fcb : blank_fcb)
        for (int i = 1; i < 12; ++i) fcb[i] = ' ';
    uint16_t segment = our_segment();
    exec_block = {0, near(child_tail), segment, near(blank_fcb[0]), segment, near(blank_fcb[1]), segment};

    hook_old_vector = get_vector(0x16);
    standin_old_dos = get_vector(0x21);
    const uint32_t old_break = get_vector(0x23), old_critical = get_vector(0x24);
    const uint32_t keyboard = ours(keyboard_hook), dos = ours(dos_hook);
    const uint32_t default_break = ours(standin_default_break), default_critical = ours(standin_default_critical);
    set_vector(0x23, &default_break);
    set_vector(0x24, &default_critical);
    set_vector(0x21, &dos);
    set_vector(0x16, &keyboard);
    state.exec_error = static_cast<uint16_t>(dos_exec(path, &exec_block));
    set_vector(0x16, &hook_old_vector);
    set_vector(0x21, &standin_old_dos);
    state.vectors_restored = get_vector(0x23) == default_break && get_vector(0x24) == default_critical;
    set_vector(0x23, &old_break);
    set_vector(0x24, &old_critical);
    state.critical_errors = standin_critical_errors;
    state.critical_answer = standin_critical_answer;
    state.breaks = standin_breaks;

    const IntRegs* regs = int_service(0x21, 0x4D00);
    state.exit_code = static_cast<uint8_t>(regs->eax);
    state.exit_type = static_cast<uint8_t>(regs->eax >> 8);
    state.keys_ran_out = hook_ran_out;
    state.keys_taken = hook_keys_taken;
}

void measure_stack(uint16_t bottom, uint16_t top) {
    if (hook_child_segment == 0 || top <= bottom || top - bottom > SCREEN_BYTES) return;
    far_copy(our_segment(), near(buffer), hook_child_segment, bottom, static_cast<uint16_t>(top - bottom));
    uint16_t untouched = 0;
    while (untouched < top - bottom && buffer[untouched] == 0) ++untouched;
    state.stack_used = static_cast<uint16_t>(top - bottom - untouched);
}

}  // namespace

extern "C" [[noreturn]] void dos_main() {
    split_command_tail(psp_command_tail, &line);
    int next = 1;
    int mode = -1;
    uint16_t stack_bottom = 0, stack_top = 0, memory = 0;
    for (; next < line.argc && line.argv[next][0] == '/'; ++next) {
        const char* option = line.argv[next];
        if (option[1] == 'M' || option[1] == 'm') mode = static_cast<int>(parse(option + 2, 10));
        if (option[1] == 'S' || option[1] == 's') {
            stack_bottom = static_cast<uint16_t>(parse(option + 2, 16));
            stack_top = static_cast<uint16_t>(parse(after_comma(option + 2), 16));
        }
        if (option[1] == 'L' || option[1] == 'l') memory = static_cast<uint16_t>(parse(option + 2, 16));
        if (option[1] == 'E' || option[1] == 'e') {
            standin_error_function = static_cast<uint8_t>(parse(option + 2, 16));
            const char* nth = after_comma(option + 2);
            standin_error_nth = static_cast<uint16_t>(parse(nth, 10));
            standin_error_code = static_cast<uint16_t>(parse(after_comma(nth), 10));
        }
        if (option[1] == 'V' || option[1] == 'v') standin_dos2 = parse(option + 2, 10) == 2;
        if (option[1] == 'B' || option[1] == 'b') standin_break_on = 1;
    }
    if (line.argc - next < 2)
        fail("usage: DOSRUN [/Mmode] [/Sbottom,top] [/Lparagraphs] [/Efunction,nth,code] [/V2] [/B] KEYS PROGRAM "
             "[ARGUMENT...]");

    // The program gets all the memory but ours and the script's.
    if (carry_set(int_service(0x21, 0x4A00, near_offset(__com_paragraphs))))
        fail("cannot shrink the memory block");
    load_keys(line.argv[next]);
    if (mode >= 0) int_service(0x10, static_cast<uint32_t>(mode));
    if (memory != 0) leave_only(memory, line.argv[next + 1]);

    run_program(line.argv[next + 1], next + 2);

    const IntRegs* regs = int_service(0x10, 0x0F00);
    state.video_mode = static_cast<uint8_t>(regs->eax);
    regs = int_service(0x10, 0x0300);
    state.cursor_shape = static_cast<uint16_t>(regs->ecx);
    state.cursor_row = static_cast<uint8_t>(regs->edx >> 8);
    state.cursor_column = static_cast<uint8_t>(regs->edx);
    far_copy(our_segment(), near(buffer), state.video_mode == MODE_MONO ? SEGMENT_MONO : SEGMENT_COLOUR, 0,
             SCREEN_BYTES);
    write_file("SCREEN.BIN", buffer, SCREEN_BYTES);
    measure_stack(stack_bottom, stack_top);
    write_file("STATE.BIN", &state, sizeof state);
    leave(state.exit_code);
}
