# How a tiny-model DOS .COM is built: 16-bit objects from g++ (-m16) and a
# link through com.ld with binutils. The host build may use any compiler;
# the .COM takes the host's g++, or else the first g++ on the PATH
# (PELKO_DOS_CXX names another). Without one that can, the DOS targets are
# left out and everything else builds as usual.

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

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(pelko_dos_cxx_default ${CMAKE_CXX_COMPILER})
else()
  find_program(pelko_dos_cxx_default NAMES g++ NO_CACHE)
endif()
set(PELKO_DOS_CXX "${pelko_dos_cxx_default}" CACHE FILEPATH "The g++ that builds the 16-bit objects of the DOS .COM")
find_program(PELKO_DOS_OBJCOPY NAMES objcopy)
find_program(PELKO_DOS_SIZE NAMES size)
find_program(PELKO_DOS_NM NAMES nm)
find_program(PELKO_DOS_OBJDUMP NAMES objdump)

# Whether that compiler makes 16-bit objects with these flags at all.
set(pelko_dos_probe "")
if(PELKO_DOS_CXX)
  set(probe_source ${CMAKE_BINARY_DIR}/CMakeFiles/dos_probe.cpp)
  file(WRITE ${probe_source} "int probe(int x) { return x + 1; }\n")
  execute_process(COMMAND ${PELKO_DOS_CXX} ${PELKO_DOS_CODE_FLAGS} -c ${probe_source} -o ${probe_source}.o
                  RESULT_VARIABLE pelko_dos_probe OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT PELKO_DOS_CXX OR NOT pelko_dos_probe EQUAL 0 OR NOT PELKO_DOS_OBJCOPY OR NOT PELKO_DOS_SIZE)
  if(PELKO_ALL_TESTS)
    message(FATAL_ERROR "PELKOCFG.COM needs a g++ that builds 16-bit code, with binutils (PELKO_DOS_CXX)")
  endif()
  message(STATUS "PELKOCFG.COM and its tests left out: no g++ for 16-bit code (PELKO_DOS_CXX)")
  set(PELKO_DOS_CHECK OFF)
  return()
endif()

execute_process(COMMAND ${PELKO_DOS_CXX} -m16 -print-file-name=include
                OUTPUT_VARIABLE compiler_include OUTPUT_STRIP_TRAILING_WHITESPACE)
# Only the compiler's own freestanding headers.
set(PELKO_DOS_FLAGS ${PELKO_DOS_CODE_FLAGS} -nostdinc -isystem ${compiler_include})
set(PELKO_COM_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/com.ld)
set(PELKO_COM_PRINT_SIZE ${CMAKE_CURRENT_LIST_DIR}/print_size.cmake)

# pelko_dos_objects(<name> <sources>... [INCLUDES <dirs>...]): objects built
# for the 16-bit target, each source as its own command. The host build's
# own options (sanitizers among them) do not apply.
function(pelko_dos_objects name)
  cmake_parse_arguments(D "" "" "INCLUDES" ${ARGN})
  set(includes -I${PROJECT_SOURCE_DIR})
  foreach(dir ${D_INCLUDES})
    list(APPEND includes -I${dir})
  endforeach()
  set(objects "")
  foreach(source ${D_UNPARSED_ARGUMENTS})
    get_filename_component(source ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.dir/${relative}.o)
    get_filename_component(object_dir ${object} DIRECTORY)
    file(MAKE_DIRECTORY ${object_dir})
    set(language_flags "")
    if(source MATCHES "\\.cpp$")
      set(language_flags -std=c++${CMAKE_CXX_STANDARD})
    endif()
    add_custom_command(OUTPUT ${object}
      COMMAND ${PELKO_DOS_CXX} ${PELKO_WARNINGS} ${PELKO_DOS_FLAGS} ${language_flags} ${includes}
              -MD -MT ${object} -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Building 16-bit object ${relative}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  set_property(GLOBAL PROPERTY PELKO_DOS_OBJECTS_${name} ${objects})
  # A target of their own, so that a .COM linked in another directory waits for them.
  add_custom_target(${name} DEPENDS ${objects})
endfunction()

# pelko_com(<target> <path of the .COM> <object groups>...): links the start-up
# objects and the groups with the linker script and writes the .COM, printing
# its size. <target>.elf and <target>.map stay in the current binary directory.
function(pelko_com target com)
  get_property(objects GLOBAL PROPERTY PELKO_DOS_OBJECTS_pelko_dos_runtime)
  foreach(group ${ARGN})
    get_property(group_objects GLOBAL PROPERTY PELKO_DOS_OBJECTS_${group})
    list(APPEND objects ${group_objects})
  endforeach()
  set(elf ${CMAKE_CURRENT_BINARY_DIR}/${target}.elf)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  add_custom_command(OUTPUT ${elf} ${map}
    COMMAND ${PELKO_DOS_CXX} ${PELKO_DOS_CODE_FLAGS} -nostdlib -static -no-pie -Wl,--gc-sections
            -Wl,--orphan-handling=error -Wl,--no-warn-rwx-segments -Wl,--build-id=none
            -Wl,-T,${PELKO_COM_LINKER_SCRIPT} -Wl,-Map,${map} -o ${elf} ${objects}
    DEPENDS ${objects} ${PELKO_COM_LINKER_SCRIPT}
    COMMENT "Linking 16-bit ${target}.elf"
    VERBATIM)
  add_custom_command(OUTPUT ${com}
    COMMAND ${PELKO_DOS_OBJCOPY} -O binary ${elf} ${com}
    COMMAND ${CMAKE_COMMAND} -DELF=${elf} -DCOM=${com} -DSIZE_TOOL=${PELKO_DOS_SIZE} -P ${PELKO_COM_PRINT_SIZE}
    DEPENDS ${elf} ${PELKO_COM_PRINT_SIZE}
    VERBATIM)
  add_custom_target(${target}_file ALL DEPENDS ${com})
  add_dependencies(${target}_file pelko_dos_runtime ${ARGN})
endfunction()
