// Start of a tiny-model .COM. DOS has loaded the image at offset 100h of our
// segment, right after the PSP, and every segment register holds that
// segment. The compiler's 16-bit code addresses through 32-bit registers, so
// the high word of ESP must be 0, and it copies records with string
// instructions through ES, so ES stays equal to DS; it also takes the
// direction flag as clear.
    .code16
    .section .text.com_start,"ax",@progbits
    .globl _start
_start:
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
    calll dos_main
no_room:
    movw $no_room_message, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C08, %ax
    int $0x21

    .section .rodata.com_start,"a",@progbits
no_room_message:
    .ascii "Not enough memory\r\n$"

    .section .note.GNU-stack,"",@progbits
