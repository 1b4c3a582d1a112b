# Configures and builds a fresh tree with the tests switched off and the test tools
# out of reach, then checks that the cache names none of them. Run with cmake -P.
# The tools are hidden by a search path that links every other program, while the
# folders that hold them are ignored by CMake's own lookups.
cmake_policy(VERSION 3.21)
foreach(var SOURCE_DIR BINARY_DIR GENERATOR CXX_COMPILER WARNINGS_AS_ERRORS TOOLS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" tools "${TOOLS}")

file(REMOVE_RECURSE "${BINARY_DIR}")
set(shadow "${BINARY_DIR}/bin")
file(MAKE_DIRECTORY "${shadow}")

string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
set(ignored "")
foreach(dir IN LISTS path_dirs ITEMS /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin)
  if(dir STREQUAL "" OR NOT IS_DIRECTORY "${dir}")
    continue()
  endif()
  list(APPEND ignored "${dir}")
  # Not "[": a bracket in a CMake list keeps the entries after it from splitting.
  file(GLOB programs LIST_DIRECTORIES false "${dir}/[A-Za-z0-9_]*")
  foreach(program IN LISTS programs)
    get_filename_component(name "${program}" NAME)
    if(NOT name IN_LIST tools AND NOT EXISTS "${shadow}/${name}")
      file(CREATE_LINK "${program}" "${shadow}/${name}" SYMBOLIC)
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES ignored)
file(WRITE "${BINARY_DIR}/hide-tools.cmake"
  "set(CMAKE_IGNORE_PATH \"${ignored}\" CACHE STRING \"\")\n"
  "set(CMAKE_PROGRAM_PATH \"\" CACHE STRING \"\")\n")

function(run what)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PATH=${shadow} ${ARGN}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${output}")
  endif()
endfunction()

run("Looking up the hidden tools"
  ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/tool_probe" -B "${BINARY_DIR}/probe" -G "${GENERATOR}"
  -C "${BINARY_DIR}/hide-tools.cmake" "-DTOOLS=${TOOLS}")

set(tree "${BINARY_DIR}/tree")
run("Configuring with BUILD_TESTING=OFF"
  ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${tree}" -G "${GENERATOR}"
  -C "${BINARY_DIR}/hide-tools.cmake"
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DBUILD_TESTING=OFF
  -DWARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS})

file(READ "${tree}/CMakeCache.txt" cache)
string(TOLOWER "${cache}" cache)
foreach(tool IN LISTS tools)
  string(TOLOWER "${tool}" tool)
  string(FIND "${cache}" "${tool}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the cache of the build without tests names ${tool}")
  endif()
endforeach()

run("Building with BUILD_TESTING=OFF" ${CMAKE_COMMAND} --build "${tree}" --parallel 2)
if(NOT EXISTS "${tree}/window/regulator-calculator")
  message(FATAL_ERROR "the build without tests made no program")
endif()
