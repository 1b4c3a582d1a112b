# Installs the build tree into a fresh prefix, checks the files a Linux desktop needs
# in the folders of GNUInstallDirs, that the metainfo and the desktop entry agree,
# that the installed program starts and runs until it is ended, and that removing
# what the install manifest lists leaves nothing behind.
# Arguments: -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DBINDIR=... -DDATADIR=...
#            -DDOCDIR=... -DAPPSTREAMCLI=... -DRUNS_UNTIL_ENDED=...
cmake_policy(VERSION 3.21)
foreach(var BUILD_DIR PREFIX APP_ID BINDIR DATADIR DOCDIR APPSTREAMCLI RUNS_UNTIL_ENDED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

# The install writes its manifest into the build tree, where the user's own install
# left one to remove it by: keep that one.
set(manifest ${BUILD_DIR}/install_manifest.txt)
if(EXISTS ${manifest})
  file(READ ${manifest} users_manifest)
endif()
file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result
  OUTPUT_QUIET
  ERROR_VARIABLE errors
)
file(STRINGS ${manifest} installed)
if(DEFINED users_manifest)
  file(WRITE ${manifest} "${users_manifest}")
else()
  file(REMOVE ${manifest})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(icons "")
foreach(size 16 32 64 128 256)
  list(APPEND icons ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(expected
  ${BINDIR}/regulator-calculator
  ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
  ${DOCDIR}/LICENSE
  ${DOCDIR}/LiberationSans-OFL-1.1.txt
  ${icons})
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
  if(NOT ${PREFIX}/${path} IN_LIST installed)
    message(FATAL_ERROR "not in the install manifest: ${path}")
  endif()
endforeach()

# Each icon must be the image of its own size: the PNG header holds width and height.
foreach(size 16 32 64 128 256)
  file(READ ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png header
       OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  while(length LESS 8)
    set(digits "0${digits}")
    math(EXPR length "${length} + 1")
  endwhile()
  if(NOT header STREQUAL "${digits}${digits}")
    message(FATAL_ERROR "the ${size}x${size} icon has the header ${header}")
  endif()
endforeach()

# The program carries the same version text and id as the metainfo (as Qt strings, UTF-16;
# the linker may put another string's last character right before one).
foreach(text 2.00.0010 ${APP_ID})
  string(REPLACE "." "\\." pattern "${text}")
  file(STRINGS ${PREFIX}/${BINDIR}/regulator-calculator found ENCODING UTF-16LE REGEX "(^|[^0-9A-Za-z])${pattern}$")
  if(NOT found)
    message(FATAL_ERROR "the installed program does not carry ${text}")
  endif()
endforeach()

# The installed tree as a software centre reads it: the metainfo, the desktop entry
# it launches and the icon that entry names.
execute_process(
  COMMAND ${APPSTREAMCLI} validate-tree --no-net --pedantic ${PREFIX}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWIP]: ")
  message(FATAL_ERROR "the installed tree does not validate:\n${output}")
endif()

execute_process(
  COMMAND ${RUNS_UNTIL_ENDED} ${PREFIX}/${BINDIR}/regulator-calculator
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program does not run:\n${output}")
endif()

# What the README tells the user to do to remove the install.
foreach(path IN LISTS installed)
  file(REMOVE ${path})
endforeach()
file(GLOB_RECURSE left LIST_DIRECTORIES false ${PREFIX}/*)
if(left)
  message(FATAL_ERROR "files the manifest does not list:\n${left}")
endif()
file(REMOVE_RECURSE ${PREFIX})
