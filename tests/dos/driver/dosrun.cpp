// DOSRUN.COM: runs a program under a key script and keeps what it left.
//
//   DOSRUN [/Mmode] [/Sbottom,top] [/Lparagraphs] [/Efunction,nth,code] [/V2] [/B] [/Nmouse] [/Wchecks]
//          [/Fnth] KEYS PROGRAM [ARGUMENT...]
//
// KEYS holds 16-bit key codes, low byte first; INT 16h serves them to the
// program one by one and ends it with code EEh once they are used up.
// Among them may stand the mouse's words (tests/support/mouse_words.h), which INT 33h
// serves: a driver of ours by default, or as /N says (run_state.h: 1 no
// vector, 2 an IRET, 3 a driver that finds no mouse, 4 the emulator's own);
// where no driver of ours listens, the mouse's words are dropped.
// /M sets a video mode (decimal) first; /S gives the program's stack (hex
// offsets), so that the untouched part of it can be measured afterwards;
// /L leaves the program a memory block of only that many paragraphs (hex).
// /E makes the nth call (decimal) of INT 21h function (hex) meet a
// critical error with INT 24h code (decimal) as DOS would, /V2 makes DOS
// say it is 2.11, and /B looks for a break before every call as DOS does
// with BREAK ON: a Ctrl+Break (key 0000h) taken, or a Ctrl+C (character 03h)
// as the next key. Until the program puts its own there, INT 23h and 24h
// are what DOS's would do: end the program, and answer Abort. /W holds
// each key back from that many checks for a key (INT 16h 01h, decimal), as
// if typed while the program polls. /F makes PELKO.COM a copy of SWAP.BIN
// just before the program's nth open (decimal), as a disk swapped while
// the menus are open; STATE.BIN keeps the BIOS timer ticks
// the run took, for timing the poll loop at fixed cycles.
// Writes SCREEN.BIN (the 4000 bytes of the video buffer in use) and
// STATE.BIN (run_state.h) to the current directory and exits with the
// program's code.
#include "far_memory.h"
#include "hook.h"
#include "mouse_driver.h"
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
uint8_t mouse_kind = MOUSE_SCRIPTED;
uint8_t buffer[SCREEN_BYTES];
uint8_t child_tail[COMMAND_TAIL_BYTES + 1];
uint8_t blank_fcb[2][37];

struct __attribute__((packed)) ExecBlock {
    uint16_t environment;  // 0: a copy of ours
    uint16_t tail_offset, tail_segment;
    uint16_t fcb1_offset, fcb1_segment;
    uint16_t fcb2_offset, fcb2_segment;
} exec_block;

enum : uint8_t { DOS = 0x21, VIDEO_BIOS = 0x10 };

// A DOS service by its function in AH, the other registers left at zero.
IntRegs* dos_function(uint8_t function) {
    IntRegs* regs = service_regs();
    regs->ah = function;
    return regs;
}

[[noreturn]] void leave(uint8_t code) {
    dos_function(0x4C)->al = code;
    int_service(DOS);
    for (;;) {
    }
}

void say(const char* text) {
    uint16_t n = 0;
    while (text[n] != 0) ++n;
    IntRegs* regs = dos_function(0x40);
    regs->bx = 2;  // standard error
    regs->cx = n;
    regs->dx = near_offset(text);
    int_service(DOS);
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
    IntRegs* regs = dos_function(0x3C);  // create, CX 0: no attributes
    regs->dx = near_offset(name);
    if (carry_set(int_service(DOS))) fail("cannot create an output file");
    uint16_t handle = regs->ax;
    // 40h itself: the file host's write checks a file that was read, and
    // this one was just made.
    regs = dos_function(0x40);
    regs->bx = handle;
    regs->cx = count;
    regs->dx = near_offset(bytes);
    if (carry_set(int_service(DOS)) || regs->ax != count || !file_close(handle)) fail("cannot write an output file");
}

// The script goes into a block of its own, so that its length is bounded
// only by memory.
void load_keys(const char* name) {
    uint16_t handle;
    if (!file_open(name, FILE_ACCESS_READ, &handle)) fail("cannot open the key script");
    IntRegs* regs = dos_function(0x42);
    regs->al = 0x02;  // from the end: DX:AX the length
    regs->bx = handle;
    int_service(DOS);
    uint32_t bytes = uint32_t{regs->dx} << 16 | regs->ax;
    if (carry_set(regs) || !file_seek(handle, 0)) fail("cannot read the key script");
    state.keys_total = bytes / 2;
    hook_keys_left = state.keys_total;
    regs = dos_function(0x48);  // BX paragraphs; AX the segment
    regs->bx = static_cast<uint16_t>((bytes + 15) / 16 + 1);
    if (carry_set(int_service(DOS))) fail("no memory for the key script");
    uint16_t segment = regs->ax;
    hook_next[0] = 0;
    hook_next[1] = segment;
    for (uint32_t done = 0;;) {
        uint16_t moved;
        if (!file_read(handle, buffer, CHUNK, &moved)) fail("cannot read the key script");
        if (moved == 0) break;
        far_copy(static_cast<uint16_t>(segment + (done >> 4)), done & 15, our_segment(), near_offset(buffer), moved);
        done += moved;
    }
    file_close(handle);
}

// Interrupt vectors at 0000:0000, written with interrupts off.
void set_vector(uint8_t number, const uint32_t* vector) {
    asm volatile("cli");
    far_copy(0, static_cast<uint16_t>(number * 4), our_segment(), near_offset(vector), 4);
    asm volatile("sti");
}

uint32_t get_vector(uint8_t number) {
    uint32_t vector;
    far_copy(our_segment(), near_offset(&vector), 0, static_cast<uint16_t>(number * 4), 4);
    return vector;
}

// The timer count at 0040:006Ch, which the BIOS steps 18.2 times a second.
uint32_t bios_ticks() {
    uint32_t ticks;
    asm volatile("cli");
    far_copy(our_segment(), near_offset(&ticks), 0x0040, 0x006C, 4);
    asm volatile("sti");
    return ticks;
}

uint32_t ours(void (*routine)()) {
    return static_cast<uint32_t>(our_segment()) << 16 | near_offset(reinterpret_cast<const void*>(routine));
}

// DOS gives the program a copy of our environment, then the largest free
// block; a block taken in between leaves it the size asked for. Some DOSes
// give the copy room to spare, as they gave ours: the copy takes what ours
// holds, or as much as our block has, whichever is more, and a paragraph
// for a longer name.
void leave_only(uint16_t paragraphs, const char* path) {
    far_copy(our_segment(), near_offset(buffer), psp_environment, 0, SCREEN_BYTES);
    uint16_t bytes = 0;
    while (bytes + 1 < SCREEN_BYTES && (buffer[bytes] != 0 || buffer[bytes + 1] != 0)) ++bytes;
    bytes += 4;  // the two NULs and the count word before the program's name
    for (const char* c = path; *c != 0; ++c) ++bytes;
    uint16_t needed = static_cast<uint16_t>((bytes + 1 + 15) / 16);
    uint16_t ours;  // the size word of the block header just below our environment
    far_copy(our_segment(), near_offset(&ours), static_cast<uint16_t>(psp_environment - 1), 3, 2);
    if (ours + 1 > needed) needed = static_cast<uint16_t>(ours + 1);
    uint16_t environment = static_cast<uint16_t>(needed + 1);  // and its block header

    IntRegs* regs = dos_function(0x48);
    regs->bx = 0xFFFF;  // fails, telling the largest block in BX
    int_service(DOS);
    uint16_t largest = regs->bx;
    uint16_t keep = static_cast<uint16_t>(paragraphs + environment);
    if (largest <= keep + 1) fail("cannot leave the memory asked for");
    dos_function(0x48)->bx = static_cast<uint16_t>(largest - keep - 1);
    if (carry_set(int_service(DOS))) fail("cannot leave the memory asked for");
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
    exec_block = {0, near_offset(child_tail), segment, near_offset(blank_fcb[0]), segment, near_offset(blank_fcb[1]), segment};

    const uint32_t old_mouse = get_vector(0x33);
    const uint32_t no_vector = 0, mouse = ours(mouse_hook), iret = ours(mouse_iret);
    if (mouse_kind == MOUSE_SCRIPTED || mouse_kind == MOUSE_REFUSING) {
        mouse_driver_start(mouse_kind, &state);
        set_vector(0x33, &mouse);
    }
    if (mouse_kind == MOUSE_NO_VECTOR) set_vector(0x33, &no_vector);
    if (mouse_kind == MOUSE_IRET) set_vector(0x33, &iret);

    hook_old_vector = get_vector(0x16);
    standin_old_dos = get_vector(0x21);
    const uint32_t old_break = get_vector(0x23), old_critical = get_vector(0x24);
    const uint32_t keyboard = ours(keyboard_hook), dos = ours(dos_hook);
    const uint32_t default_break = ours(standin_default_break), default_critical = ours(standin_default_critical);
    set_vector(0x23, &default_break);
    set_vector(0x24, &default_critical);
    set_vector(0x21, &dos);
    set_vector(0x16, &keyboard);
    const uint32_t started = bios_ticks();
    state.exec_error = static_cast<uint16_t>(dos_exec(path, &exec_block));
    state.ticks = bios_ticks() - started;
    set_vector(0x16, &hook_old_vector);
    set_vector(0x21, &standin_old_dos);
    if (mouse_kind == MOUSE_SCRIPTED || mouse_kind == MOUSE_REFUSING) mouse_driver_end();
    set_vector(0x33, &old_mouse);
    state.vectors_restored = get_vector(0x23) == default_break && get_vector(0x24) == default_critical;
    set_vector(0x23, &old_break);
    set_vector(0x24, &old_critical);
    state.critical_errors = standin_critical_errors;
    state.critical_answer = standin_critical_answer;
    state.breaks = standin_breaks;

    dos_function(0x4D);  // AL the exit code, AH how the program ended
    const IntRegs* regs = int_service(DOS);
    state.exit_code = regs->al;
    state.exit_type = regs->ah;
    state.keys_ran_out = hook_ran_out;
    state.keys_taken = hook_keys_taken;
}

void measure_stack(uint16_t bottom, uint16_t top) {
    if (hook_child_segment == 0 || top <= bottom || top - bottom > SCREEN_BYTES) return;
    far_copy(our_segment(), near_offset(buffer), hook_child_segment, bottom, static_cast<uint16_t>(top - bottom));
    uint16_t untouched = 0;
    while (untouched < top - bottom && buffer[untouched] == 0) ++untouched;
    state.stack_used = static_cast<uint16_t>(top - bottom - untouched);
}

}  // namespace

extern "C" void standin_swap_file() {
    uint16_t handle, moved = 0;
    if (!file_open("SWAP.BIN", FILE_ACCESS_READ, &handle) || !file_read(handle, buffer, SCREEN_BYTES, &moved))
        fail("cannot read SWAP.BIN");
    file_close(handle);
    write_file("PELKO.COM", buffer, moved);
}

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
        if (option[1] == 'N' || option[1] == 'n') mouse_kind = static_cast<uint8_t>(parse(option + 2, 10));
        if (option[1] == 'W' || option[1] == 'w') hook_hold = hook_hold_left = static_cast<uint16_t>(parse(option + 2, 10));
        if (option[1] == 'F' || option[1] == 'f') standin_swap_nth = static_cast<uint16_t>(parse(option + 2, 10));
    }
    if (line.argc - next < 2)
        fail("usage: DOSRUN [/Mmode] [/Sbottom,top] [/Lparagraphs] [/Efunction,nth,code] [/V2] [/B] [/Nmouse] "
             "[/Wchecks] [/Fnth] KEYS PROGRAM [ARGUMENT...]");

    // The program gets all the memory but ours and the script's.
    dos_function(0x4A)->bx = near_offset(__com_paragraphs);  // ES our block, BX its paragraphs
    if (carry_set(int_service(DOS))) fail("cannot shrink the memory block");
    load_keys(line.argv[next]);
    if (mode >= 0) {
        IntRegs* regs = service_regs();
        regs->ah = 0x00;  // set the video mode in AL
        regs->al = static_cast<uint8_t>(mode);
        int_service(VIDEO_BIOS);
    }
    if (memory != 0) leave_only(memory, line.argv[next + 1]);

    run_program(line.argv[next + 1], next + 2);

    service_regs()->ah = 0x0F;  // AL the video mode
    state.video_mode = int_service(VIDEO_BIOS)->al;
    service_regs()->ah = 0x03;  // page 0 in BH; CX the cursor shape, DH DL its row and column
    const IntRegs* regs = int_service(VIDEO_BIOS);
    state.cursor_shape = regs->cx;
    state.cursor_row = regs->dh;
    state.cursor_column = regs->dl;
    far_copy(our_segment(), near_offset(buffer), state.video_mode == MODE_MONO ? SEGMENT_MONO : SEGMENT_COLOUR, 0,
             SCREEN_BYTES);
    write_file("SCREEN.BIN", buffer, SCREEN_BYTES);
    measure_stack(stack_bottom, stack_top);
    write_file("STATE.BIN", &state, sizeof state);
    leave(state.exit_code);
}
