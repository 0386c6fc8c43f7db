# How the WebAssembly module of the browser program is built: objects from
# clang for wasm32 with only the compiler's freestanding headers, a link with
# wasm-ld and no C library, and binaryen's Asyncify for the page's two
# waiting imports. Without the three tools the page and its tests are left out.

set(PELKO_WASM_CODE_FLAGS --target=wasm32 -Oz -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -mbulk-memory -ffunction-sections -fdata-sections)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(pelko_wasm_cxx_default ${CMAKE_CXX_COMPILER})
else()
  find_program(pelko_wasm_cxx_default NAMES clang++ clang++-14 NO_CACHE)
endif()
set(PELKO_WASM_CXX "${pelko_wasm_cxx_default}" CACHE FILEPATH "The clang++ that builds the WebAssembly objects")
find_program(PELKO_WASM_LD NAMES wasm-ld wasm-ld-14)
find_program(PELKO_WASM_OPT NAMES wasm-opt)

set(pelko_wasm_probe "")
if(PELKO_WASM_CXX AND PELKO_WASM_LD)
  set(probe_source ${CMAKE_BINARY_DIR}/CMakeFiles/wasm_probe.cpp)
  file(WRITE ${probe_source} "extern \"C\" __attribute__((export_name(\"probe\"))) int probe(int x) { return x + 1; }\n")
  execute_process(COMMAND ${PELKO_WASM_CXX} ${PELKO_WASM_CODE_FLAGS} -c ${probe_source} -o ${probe_source}.o
                  COMMAND_ECHO NONE RESULT_VARIABLE pelko_wasm_probe OUTPUT_QUIET ERROR_QUIET)
  if(pelko_wasm_probe EQUAL 0)
    execute_process(COMMAND ${PELKO_WASM_LD} --no-entry -o ${probe_source}.wasm ${probe_source}.o
                    RESULT_VARIABLE pelko_wasm_probe OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
if(NOT PELKO_WASM_CXX OR NOT pelko_wasm_probe EQUAL 0 OR NOT PELKO_WASM_OPT)
  message(STATUS "The browser page and its tests left out: no clang++ for wasm32 with wasm-ld (lld) "
                 "and wasm-opt (binaryen)")
  set(PELKO_WEB OFF)
  return()
endif()
set(PELKO_WEB ON)

execute_process(COMMAND ${PELKO_WASM_CXX} --target=wasm32 -print-resource-dir
                OUTPUT_VARIABLE wasm_resource_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
set(PELKO_WASM_FLAGS ${PELKO_WASM_CODE_FLAGS} -nostdinc -isystem ${wasm_resource_dir}/include)

# pelko_wasm_objects(<name> <sources>...): objects for wasm32, each source as
# its own command; the host build's own options (sanitizers) do not apply.
function(pelko_wasm_objects name)
  set(objects "")
  foreach(source ${ARGN})
    get_filename_component(source ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}.dir/${relative}.o)
    get_filename_component(object_dir ${object} DIRECTORY)
    file(MAKE_DIRECTORY ${object_dir})
    add_custom_command(OUTPUT ${object}
      COMMAND ${PELKO_WASM_CXX} ${PELKO_WARNINGS} ${PELKO_WASM_FLAGS} -std=c++${CMAKE_CXX_STANDARD}
              -I${PROJECT_SOURCE_DIR} -MD -MT ${object} -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "Building wasm32 object ${relative}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  set_property(GLOBAL PROPERTY PELKO_WASM_OBJECTS_${name} ${objects})
  add_custom_target(${name} DEPENDS ${objects})
endfunction()
