# Installs the build tree into a fresh prefix and checks the files a Linux desktop needs.
# Arguments: -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result
  OUTPUT_QUIET
  ERROR_VARIABLE errors
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

foreach(path
    share/applications/regulator-calculator.desktop
    share/icons/hicolor/16x16/apps/regulator-calculator.png
    share/icons/hicolor/32x32/apps/regulator-calculator.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# Each icon must be the image of its own size: the PNG header holds width and height.
foreach(size 16 32)
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/regulator-calculator.png header
       OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  if(length EQUAL 1)
    set(digits "0${digits}")
  endif()
  if(NOT header STREQUAL "000000${digits}000000${digits}")
    message(FATAL_ERROR "the ${size}x${size} icon has the header ${header}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
