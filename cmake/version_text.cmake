# The version as the program, the Windows resource and the metainfo show it:
# the major number as it is, the minor to two digits, then patch and tweak to
# two digits each, so that 2.0.0.10 reads 2.00.0010.
function(version_text version out)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "version ${version} does not have four parts")
  endif()
  set(major ${CMAKE_MATCH_1})
  set(text "")
  foreach(part IN ITEMS ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    # Leading zeros of a part do not count; a part that needs more than two
    # digits would shift the digits of the next one.
    math(EXPR part "${part}")
    if(part GREATER 99)
      message(FATAL_ERROR "version ${version}: ${part} does not fit in two digits")
    endif()
    if(part LESS 10)
      set(part "0${part}")
    endif()
    string(APPEND text "${part}")
  endforeach()
  string(SUBSTRING "${text}" 0 2 minor)
  string(SUBSTRING "${text}" 2 4 patch_tweak)
  math(EXPR major "${major}")
  set(${out} "${major}.${minor}.${patch_tweak}" PARENT_SCOPE)
endfunction()
