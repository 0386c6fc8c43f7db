// INT 16h while the program under test runs: 00h and 01h come from the key
// script in memory, and once it is used up the program is ended with a code
// of our own (01h too, or a program that polls would spin for ever). The
// script's mouse words are for INT 33h: no key waits while one is next,
// and while no driver of ours listens they are dropped, as a mouse without
// a driver does nothing. INT 33h itself: mouse_hook, on a stack of its own.
// With hook_hold set, each key waits that many checks before 01h tells of
// it, as a key typed while the program polls: the benchmarks time the loop.
#include "driver_exits.h"
#include "tests/support/mouse_word_marks.h"

    .code16
    .set SCRIPT_MOUSE_FIRST, SCRIPT_MOUSE_WORDS
    .section .text.keyboard_hook,"ax",@progbits
    .globl keyboard_hook
keyboard_hook:
    cmpb $0x01, %ah
    je key_check
    testb %ah, %ah
    je key_read
    ljmpw *%cs:hook_old_vector

key_check:
    movw %ss, %cs:hook_child_segment
    call drop_unheard_mouse
    cmpl $0, %cs:hook_keys_left
    je keys_ran_out
    cmpw $0, %cs:hook_hold_left
    je 2f
    decw %cs:hook_hold_left
    xorw %ax, %ax               // ZF set: not yet
    sti
    lretw $2
2:  pushw %ds
    pushw %si
    ldsw %cs:hook_next, %si
    movw (%si), %ax
    popw %si
    popw %ds
    cmpw $SCRIPT_MOUSE_FIRST, %ax
    jae 1f
    sti
    lretw $2                    // ZF is clear: a key below the mouse's words
1:  xorw %ax, %ax               // ZF set: no key
    sti
    lretw $2

key_read:
    movw %ss, %cs:hook_child_segment
    call drop_mouse             // a read takes a key, never the mouse's word
    cmpl $0, %cs:hook_keys_left
    je keys_ran_out
    pushw %ds
    pushw %si
    ldsw %cs:hook_next, %si
    movw (%si), %ax
    popw %si
    popw %ds
    call take_key
    pushw %ax                   // the next key is held back as long again
    movw %cs:hook_hold, %ax
    movw %ax, %cs:hook_hold_left
    popw %ax
    // The BIOS stores 0000h for Ctrl+Break, as it tells DOS of the break.
    testw %ax, %ax
    jnz 1f
    movb $1, %cs:standin_break_pending
1:  iretw

// Steps past the next key of the script; flags only are changed.
    .globl take_key
take_key:
    addw $2, %cs:hook_next      // the offset stays below 16: step the segment
    cmpw $16, %cs:hook_next
    jb 1f
    movw $0, %cs:hook_next
    incw %cs:hook_next+2
1:  decl %cs:hook_keys_left
    incl %cs:hook_keys_taken
    retw

// Drops the mouse's words at the front of the script: while no driver
// listens (drop_unheard_mouse), or all of them (drop_mouse).
drop_unheard_mouse:
    cmpb $0, %cs:mouse_listening
    jne 2f
drop_mouse:
1:  cmpl $0, %cs:hook_keys_left
    je 2f
    pushw %ds
    pushw %si
    ldsw %cs:hook_next, %si
    cmpw $SCRIPT_MOUSE_FIRST, (%si)
    popw %si
    popw %ds
    jb 2f
    call take_key
    jmp 1b
2:  retw

keys_ran_out:
    movb $1, %cs:hook_ran_out
    sti
    movw $(0x4C00 + KEYS_RAN_OUT_CODE), %ax
    int $0x21

// INT 33h: the registers go to mouse_regs and come back from it, around
// mouse_service on our own stack, with DS and ES ours.
    .section .text.mouse_hook,"ax",@progbits
    .globl mouse_hook, mouse_iret
mouse_hook:
    movl %eax, %cs:mouse_regs
    movl %ebx, %cs:mouse_regs+4
    movl %ecx, %cs:mouse_regs+8
    movl %edx, %cs:mouse_regs+12
    movl %esi, %cs:mouse_regs+16
    movl %edi, %cs:mouse_regs+20
    pushl %ebp
    pushw %ds
    pushw %es
    movw %ss, %cs:mouse_ss
    movl %esp, %cs:mouse_esp
    movw %cs, %ax
    cli
    movw %ax, %ss
    movl $mouse_stack_top, %esp
    sti
    movw %ax, %ds
    movw %ax, %es
    cld
    calll mouse_service
    cli
    movw %cs:mouse_ss, %ss
    movl %cs:mouse_esp, %esp
    sti
    popw %es
    popw %ds
    popl %ebp
    movl %cs:mouse_regs, %eax
    movl %cs:mouse_regs+4, %ebx
    movl %cs:mouse_regs+8, %ecx
    movl %cs:mouse_regs+12, %edx
    movl %cs:mouse_regs+16, %esi
    movl %cs:mouse_regs+20, %edi
    iretw

// Where INT 33h leads on a machine without a driver that left the vector set.
mouse_iret:
    iretw

    .section .text.dos_exec,"ax",@progbits
    .globl dos_exec
dos_exec:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    movw %sp, %cs:exec_sp
    movw %dx, %bx               // ES:BX parameter block, DS:DX path
    movw %ax, %dx
    movw $0x4B00, %ax
    int $0x21
    cli
    movw %cs, %bx
    movw %bx, %ss
    movw %cs:exec_sp, %sp
    movzwl %sp, %esp
    sti
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    jc 2f
    xorl %eax, %eax
2:  movzwl %ax, %eax
    cld
    retl

    .section .data.keyboard_hook,"aw",@progbits
    .balign 4
    .globl hook_old_vector, hook_next, hook_keys_left, hook_keys_taken, hook_child_segment, hook_ran_out
    .globl hook_hold, hook_hold_left
hook_old_vector:    .long 0
hook_next:          .word 0, 0
hook_keys_left:     .long 0
hook_keys_taken:    .long 0
hook_child_segment: .word 0
exec_sp:            .word 0
hook_ran_out:       .byte 0
    .balign 2
hook_hold:          .word 0
hook_hold_left:     .word 0
    .balign 4
mouse_esp:          .long 0
mouse_ss:           .word 0
    .balign 2
mouse_stack:        .fill 512, 1, 0
mouse_stack_top:

    .section .note.GNU-stack,"",@progbits
