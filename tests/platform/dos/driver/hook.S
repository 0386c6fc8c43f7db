// INT 16h while the program under test runs: 00h and 01h come from the key
// script in memory, and once it is used up the program is ended with a code
// of our own (01h too, or a program that polls would spin for ever).
    .code16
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
    cmpl $0, %cs:hook_keys_left
    je keys_ran_out
    pushw %ds
    pushw %si
    ldsw %cs:hook_next, %si
    movw (%si), %ax
    popw %si
    popw %ds
    sti
    lretw $2                    // ZF is still clear from the compare

key_read:
    movw %ss, %cs:hook_child_segment
    cmpl $0, %cs:hook_keys_left
    je keys_ran_out
    pushw %ds
    pushw %si
    ldsw %cs:hook_next, %si
    movw (%si), %ax
    popw %si
    popw %ds
    call take_key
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

keys_ran_out:
    movb $1, %cs:hook_ran_out
    sti
    movw $(0x4C00 + 0xEE), %ax
    int $0x21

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
hook_old_vector:    .long 0
hook_next:          .word 0, 0
hook_keys_left:     .long 0
hook_keys_taken:    .long 0
hook_child_segment: .word 0
exec_sp:            .word 0
hook_ran_out:       .byte 0

    .section .note.GNU-stack,"",@progbits
