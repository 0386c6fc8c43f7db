/* A tiny-model .COM: code, data, BSS and stack in one segment, the image
   loaded at offset 100h after the PSP. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* Measured peak use under DOSBox is under 300 bytes; the rest is room for
   the interrupt handlers that run on our stack. */
STACK_SIZE = 0x800;

/* Fields of the PSP. */
psp_environment = 0x2C;
psp_command_tail = 0x80;

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.com_start))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    /* Nothing runs static constructors here; an object that needs one must
       not link. */
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    ASSERT(SIZEOF(.init_array) == 0, "static constructors are not run in a .COM")
    /* What the linker would make for dynamic linking; nothing may land here. */
    .no_dynamic : { *(.got .got.plt .igot.plt .iplt .plt .rel.* .rela.*) }
    ASSERT(SIZEOF(.no_dynamic) == 0, "a .COM has no dynamic linking")
    __image_end = .;

    .bss (NOLOAD) : ALIGN(2) {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
    }
    .stack (NOLOAD) : {
        . += STACK_SIZE;
        __stack_top = .;
    }
    __com_paragraphs = (__stack_top + 15) / 16;
    ASSERT(__stack_top < 0x10000, "code, data, BSS and stack do not fit in 64 KB")

    /* Debug information stays in the ELF only. */
    .debug_info 0 : { *(.debug_info) }
    .debug_abbrev 0 : { *(.debug_abbrev) }
    .debug_line 0 : { *(.debug_line) }
    .debug_line_str 0 : { *(.debug_line_str) }
    .debug_str 0 : { *(.debug_str) }
    .debug_loclists 0 : { *(.debug_loclists) }
    .debug_rnglists 0 : { *(.debug_rnglists) }
    .debug_aranges 0 : { *(.debug_aranges) }
    .debug_frame 0 : { *(.debug_frame) }
    .debug_loc 0 : { *(.debug_loc) }
    .debug_ranges 0 : { *(.debug_ranges) }
    .debug_macro 0 : { *(.debug_macro) }
    .debug_addr 0 : { *(.debug_addr) }
    .debug_str_offsets 0 : { *(.debug_str_offsets) }

    /DISCARD/ : { *(.eh_frame .eh_frame_hdr .comment .note .note.*) }
}
