// int_call(vector in EAX, in record at EDX, out record at ECX), called with
// a 32-bit return address as the compiler's 16-bit code calls everything.
// The interrupt number is patched into the INT instruction: the code segment
// is our data segment in a .COM. Record layout: EAX EBX ECX EDX ESI EDI EFLAGS.
    .code16
    .section .text.int_call,"ax",@progbits
    .globl int_call
    .type int_call, @function
int_call:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushw %ds
    pushw %es
    pushl %ecx                  // the out record, for after the call
    movb %al, %cs:int_number
    jmp 1f                      // a jump drops the prefetched old byte
1:  movl %edx, %ebp
    movl 0(%ebp), %eax
    movl 4(%ebp), %ebx
    movl 8(%ebp), %ecx
    movl 16(%ebp), %esi
    movl 20(%ebp), %edi
    testb $1, 24(%ebp)
    movl 12(%ebp), %edx
    clc
    jz 2f
    stc
2:  .byte 0xCD                  // INT imm8
int_number:
    .byte 0x00
    pushfl
    pushl %eax
    movl 8(%esp), %eax          // the out record; SS is ours whatever DS now is
    popl %ss:0(%eax)
    popl %ss:24(%eax)
    movl %ebx, %ss:4(%eax)
    movl %ecx, %ss:8(%eax)
    movl %edx, %ss:12(%eax)
    movl %esi, %ss:16(%eax)
    movl %edi, %ss:20(%eax)
    popl %ecx
    popw %es
    popw %ds
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    cld
    retl
    .size int_call, . - int_call

    .section .note.GNU-stack,"",@progbits
