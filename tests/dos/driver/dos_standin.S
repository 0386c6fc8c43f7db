// DOS's side of a critical error and of a break, as DOSRUN plays it while
// the program under test runs: INT 21h from the program passes through
// dos_hook, which can fail one call through INT 24h the way DOS does, tell
// the program it runs on DOS 2.11, check for a break before each call as
// DOS does with BREAK ON, and change PELKO.COM just before the program's nth
// open, as a disk swapped or another program would (standin_swap_file). The handlers DOS would have in place (its own
// Abort, Retry, Fail? answered Abort; its Ctrl+C end) are the program's
// until it installs its own.
#include "driver_exits.h"
#include "tests/support/mouse_word_marks.h"

    .code16
    .section .text.dos_standin,"ax",@progbits
    .globl dos_hook, standin_default_break, standin_default_critical

    .set FAIL_ON_INT24, 83

dos_hook:
    // Our own calls, and those of the handlers below, go straight to DOS.
    pushw %bp
    movw %sp, %bp
    pushw %ax
    movw %cs, %ax
    cmpw %ax, 4(%bp)            // the caller's CS
    popw %ax
    popw %bp
    je to_dos

    cmpb $0x30, %ah
    jne 1f
    cmpb $0, %cs:standin_dos2
    je 1f
    movw $0x0B02, %ax           // version 2.11
    xorw %bx, %bx
    xorw %cx, %cx
    iretw

1:  cmpb $0x3D, %ah
    jne 3f
    cmpw $0, %cs:standin_swap_nth
    je 3f
    decw %cs:standin_swap_nth
    jnz 3f
    call swap_now
3:  cmpb $0, %cs:standin_break_on
    je critical
    cmpb $0, %cs:standin_break_pending
    jne raise_break
    // A Ctrl+C waiting in the keyboard buffer is DOS's to take.
    cmpl $0, %cs:hook_keys_left
    je critical
    pushw %ds
    pushw %si
    ldsw %cs:hook_next, %si
    cmpw $SCRIPT_MOUSE_WORDS, (%si)  // a mouse word is no Ctrl+C
    jae not_a_break
    cmpb $0x03, (%si)
    popw %si
    popw %ds
    jne critical
    call take_key
raise_break:
    movb $0, %cs:standin_break_pending
    incb %cs:standin_breaks
    movw %sp, %cs:break_sp
    int $0x23
    // IRET: DOS goes on with the call; RETF leaves the flags, and the carry
    // among them says whether to end the program.
    cmpw %cs:break_sp, %sp
    je critical
    popfw
    jnc critical
    movw $(0x4C00 + BROKEN_CODE), %ax
    jmp to_dos

not_a_break:
    popw %si
    popw %ds

critical:
    cmpw $0, %cs:standin_error_nth
    je to_dos
    cmpb %cs:standin_error_function, %ah
    jne to_dos
    decw %cs:standin_error_nth
    jnz to_dos
    // The frame DOS has built when it calls INT 24h: the caller's AX, BX,
    // CX, DX, SI, DI, BP, DS and ES above the caller's return.
    pushw %es
    pushw %ds
    pushw %bp
    pushw %di
    pushw %si
    pushw %dx
    pushw %cx
    pushw %bx
    pushw %ax
    // A disk error in the data area, Fail, Retry and Ignore allowed, and
    // bit 0 for a write; drive C:; BP:SI the device's header.
    cmpb $0x40, %ah
    movb $0x3E, %ah
    jne 2f
    orb $0x01, %ah
2:  movb $2, %al
    movw %cs:standin_error_code, %di
    movw %cs, %bp
    movw $device_header, %si
    incb %cs:standin_critical_errors
    int $0x24
    // Here only when the handler answered: returning to the program itself
    // (DOS 2's way) never comes back.
    movb %al, %cs:standin_critical_answer
    popw %ax
    popw %bx
    popw %cx
    popw %dx
    popw %si
    popw %di
    popw %bp
    popw %ds
    popw %es
    cmpb $3, %cs:standin_critical_answer
    je fail_call
    cmpb $2, %cs:standin_critical_answer
    jne to_dos                  // Ignore or Retry: the call goes to DOS
    movw $(0x4C00 + ABORTED_CODE), %ax  // Abort ends the program
    jmp to_dos
fail_call:
    movw $FAIL_ON_INT24, %ax
    pushw %bp
    movw %sp, %bp
    orb $1, 6(%bp)              // carry in the caller's flags
    popw %bp
    iretw

to_dos:
    ljmpw *%cs:standin_old_dos

// The C side on a stack of its own, every register and flag kept; only
// here, so the 386 instructions run only where a test asks for a swap.
swap_now:
    pushfw
    pushal
    pushw %ds
    pushw %es
    movw %ss, %cs:swap_ss
    movl %esp, %cs:swap_esp
    movw %cs, %ax
    cli
    movw %ax, %ss
    movl $swap_stack_top, %esp
    sti
    movw %ax, %ds
    movw %ax, %es
    cld
    calll standin_swap_file
    cli
    movw %cs:swap_ss, %ss
    movl %cs:swap_esp, %esp
    sti
    popw %es
    popw %ds
    popal
    popfw
    ret

standin_default_break:
    movw $(0x4C00 + BROKEN_CODE), %ax
    int $0x21

standin_default_critical:
    movb $2, %al
    iretw

    .section .data.dos_standin,"aw",@progbits
    .balign 4
    .globl standin_old_dos, standin_error_nth, standin_error_code, standin_error_function
    .globl standin_dos2, standin_break_on, standin_break_pending, standin_breaks
    .globl standin_critical_errors, standin_critical_answer, standin_swap_nth
standin_old_dos:         .long 0
swap_esp:                .long 0
swap_ss:                 .word 0
standin_swap_nth:        .word 0     // the open before which PELKO.COM is swapped, 1 for the first; 0: none
standin_error_nth:       .word 0     // the call of the function that fails, 1 for the first; 0: none
standin_error_code:      .word 0     // INT 24h's DI: 0 write-protected, 2 not ready, ...
break_sp:                .word 0
standin_error_function:  .byte 0
standin_dos2:            .byte 0
standin_break_on:        .byte 0
standin_break_pending:   .byte 0
standin_breaks:          .byte 0
standin_critical_errors: .byte 0
standin_critical_answer: .byte 0xFF  // 0xFF: none, or the handler returned to the program
    .balign 2
device_header:           .word 0xFFFF, 0xFFFF, 0, 0, 0   // a block device
swap_stack:              .fill 512, 1, 0
swap_stack_top:

    .section .note.GNU-stack,"",@progbits
