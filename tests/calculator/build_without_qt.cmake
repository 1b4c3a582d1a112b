# Configures the project with the window left out and Qt out of reach, then
# builds it; fails when either step fails. Run with cmake -P.
foreach(var SOURCE_DIR BINARY_DIR GENERATOR CXX_COMPILER WARNINGS_AS_ERRORS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${BINARY_DIR}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
          -DBUILD_WINDOW=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
          -DWARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Configuring without Qt failed:\n${output}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Building without Qt failed:\n${output}")
endif()

if(NOT EXISTS "${BINARY_DIR}/calculator/libcalculator.a")
  message(FATAL_ERROR "The build without Qt made no calculator library")
endif()
