// Start of a tiny-model .COM. DOS has loaded the image at offset 100h of our
// segment, right after the PSP, and every segment register holds that
// segment. The compiler's 16-bit code addresses through 32-bit registers, so
// the high word of ESP must be 0, and it copies records with string
// instructions through ES, so ES stays equal to DS; it also takes the
// direction flag as clear.
#include "platform/dos/exit_codes.h"

    .code16
    .section .text.com_start,"ax",@progbits
    .globl _start, processor_checked
_start:
    // 8086 instructions only up to processor_checked: everything after it
    // needs a 386. FLAGS bits 12-15 stay set on an 8086, 8088 or 186 and
    // stay clear on a 286 in real mode; a 386 lets a program change them.
    pushf
    popw %bx                    // the flags as they were, put back below
    movw %bx, %ax
    andw $0x0FFF, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je too_old
    movw %bx, %ax
    orw $0xF000, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    pushw %bx
    popf
    testw $0xF000, %ax
    jnz processor_checked
too_old:
    movw $too_old_message, %dx
    movb $EXIT_PROCESSOR, %bl
    // DX: a message ending in "$" (DS is ours), BL: the exit code.
leave_with_message:
    movb $0x09, %ah
    int $0x21
    movb %bl, %al
    movb $0x4C, %ah
    int $0x21

processor_checked:
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    cld
    // PSP word 2 is the first segment past the memory DOS gave us; BSS and
    // stack must fit below it.
    movw 2, %bx
    subw %ax, %bx
    cmpw $__com_paragraphs, %bx
    jb no_room
    // The working record and every flag must start at zero; so does the
    // stack, which keeps how deep it went readable afterwards.
    movw $__bss_start, %di
    movw $__stack_top, %cx
    subw %di, %cx
    xorw %ax, %ax
    rep stosb
    cli
    movw %cs, %ax
    movw %ax, %ss
    movl $__stack_top, %esp
    sti
    // Ctrl+Break and critical errors are ours from here on (dos_handlers.S).
    movw $0x2523, %ax
    movw $ignore_break, %dx
    int $0x21
    movb $0x30, %ah
    int $0x21
    movb %al, dos_major
    movw $0x2524, %ax
    movw $critical_error, %dx
    int $0x21
    calll dos_main
no_room:
    movw $no_room_message, %dx
    movb $EXIT_NO_ROOM, %bl
    jmp leave_with_message

    .section .rodata.com_start,"a",@progbits
no_room_message:
    .ascii "Not enough memory\r\n$"
too_old_message:
    .ascii "PELKOCFG needs an 80386 or later processor\r\n$"

    .section .note.GNU-stack,"",@progbits
