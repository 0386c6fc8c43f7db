// Ctrl+Break and critical errors while the program runs. DOS's own handlers
// would end it half way, at the INT 21h call it was in (the save), with the
// screen and cursor left behind. DOS puts both vectors back from the PSP
// when the program ends.
    .code16
    .section .text.dos_handlers,"ax",@progbits
    .globl ignore_break, critical_error

// INT 23h: an IRET tells DOS to go on with the call, as if no break came.
ignore_break:
    iret

// INT 24h: the call that met the error fails, so that the program's own
// failure path runs. DOS 3.0 and later take 3 (Fail) for that.
critical_error:
    cmpb $3, %cs:dos_major
    jb return_failed
    movb $3, %al
    iret
// DOS 2 has no Fail: drop DOS's return address, its flags and the caller's
// AX, put back the caller's other registers, and return to the caller with
// the carry flag set and the error in AX (DI's code + 19, as DOS 3 numbers
// them). The next call above 0Ch, which the failure path makes, puts DOS
// back in order.
return_failed:
    addw $8, %sp
    movw %di, %ax
    xorb %ah, %ah
    addb $19, %al
    popw %bx
    popw %cx
    popw %dx
    popw %si
    popw %di
    popw %bp
    popw %ds
    popw %es
    pushw %bp
    movw %sp, %bp
    orb $1, 6(%bp)              // the flags below the caller's IP and CS
    popw %bp
    iret

    .section .bss.dos_handlers,"aw",@nobits
    .globl dos_major
dos_major:
    .byte 0                     // INT 21h 30h's AL, set at the start

    .section .note.GNU-stack,"",@progbits
