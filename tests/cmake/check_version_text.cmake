# Checks the version text against a table of versions. With -DVERSION=... it only
# prints the text of that one version, so that a version the text cannot hold is
# seen to fail in a process of its own.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/version_text.cmake)

if(DEFINED VERSION)
  version_text("${VERSION}" text)
  message("${text}")
  return()
endif()

set(failures "")
foreach(row
    "2.0.0.10=2.00.0010"
    "2.5.1.3=2.05.0103"
    "10.12.0.0=10.12.0000"
    "1.99.99.99=1.99.9999"
    "2.00.00.010=2.00.0010")
  string(REPLACE "=" ";" row "${row}")
  list(GET row 0 version)
  list(GET row 1 expected)
  version_text("${version}" text)
  if(NOT text STREQUAL expected)
    string(APPEND failures "  ${version} gives ${text}, not ${expected}\n")
  endif()
endforeach()

# Versions the text cannot hold: each must stop the configure, not write a wrong text.
foreach(version 2.100.0.0 2.0.100.0 2.0.0.100 2.0.10 2.0.0.x)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DVERSION=${version} -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
  if(result EQUAL 0)
    string(APPEND failures "  ${version} was accepted as ${output}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "wrong version texts:\n${failures}")
endif()
