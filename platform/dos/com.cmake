# How a tiny-model DOS .COM is built with the host's own g++ and binutils:
# the flags for 16-bit objects and the link through com.ld.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -m16 -print-file-name=include
                OUTPUT_VARIABLE compiler_include OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(PELKO_SIZE_TOOL NAMES size HINTS ${CMAKE_BINARY_DIR} REQUIRED)

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "The DOS .COM is built with g++; configure with -DPELKO_DOS_CHECK=OFF for ${CMAKE_CXX_COMPILER_ID}")
endif()

# The smallest image measured. With the core of this writing: -Os with
# regparm and sections 17,788 bytes (plain -Os 19,900), -Oz and no jump
# tables 17,628, with link-time optimisation 16,348, and with data aligned
# only as the ABI asks (not to 32 bytes) 16,180. Code generation flags go
# to the link too, where LTO compiles.
set(PELKO_DOS_CODE_FLAGS
  -m16 -march=i386 -Oz -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-pie
  -fomit-frame-pointer -mpreferred-stack-boundary=2 -mregparm=3 -fno-jump-tables -flto -malign-data=abi
  -ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables -fno-stack-protector
  -fno-threadsafe-statics -fcf-protection=none)
# Only the compiler's own freestanding headers.
set(PELKO_DOS_FLAGS ${PELKO_DOS_CODE_FLAGS} -nostdinc -isystem ${compiler_include})
set(PELKO_COM_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/com.ld)
set(PELKO_COM_PRINT_SIZE ${CMAKE_CURRENT_LIST_DIR}/print_size.cmake)

# pelko_dos_objects(<name> <sources>...): objects built for the 16-bit target.
# The host build's own options (sanitizers among them) do not apply.
function(pelko_dos_objects name)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PELKO_WARNINGS} ${PELKO_DOS_FLAGS})
endfunction()

# pelko_com(<target> <path of the .COM> <object libraries>...): links the
# objects with the linker script and writes the .COM, printing its size.
# <target>.elf and <target>.map stay in the target's binary directory.
function(pelko_com target com)
  add_executable(${target} $<TARGET_OBJECTS:pelko_dos_runtime>)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  foreach(objects ${ARGN})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
  endforeach()
  set_target_properties(${target} PROPERTIES
    LINKER_LANGUAGE CXX LINK_OPTIONS "" OUTPUT_NAME ${target}.elf
    LINK_DEPENDS ${PELKO_COM_LINKER_SCRIPT})
  target_link_options(${target} PRIVATE
    ${PELKO_DOS_CODE_FLAGS} -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--orphan-handling=error -Wl,--no-warn-rwx-segments -Wl,--build-id=none
    -Wl,-T,${PELKO_COM_LINKER_SCRIPT} -Wl,-Map,${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  add_custom_command(OUTPUT ${com}
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${com}
    COMMAND ${CMAKE_COMMAND} -DELF=$<TARGET_FILE:${target}> -DCOM=${com} -DSIZE_TOOL=${PELKO_SIZE_TOOL}
            -P ${PELKO_COM_PRINT_SIZE}
    DEPENDS ${target} ${PELKO_COM_PRINT_SIZE}
    VERBATIM)
  add_custom_target(${target}_file ALL DEPENDS ${com})
endfunction()

