# Fails when a file under DIR includes a Qt header: <QString>, <QtCore/...>,
# "QObject" or a lower-case <qglobal.h>. Run with cmake -P.
if(NOT DEFINED DIR)
  message(FATAL_ERROR "DIR is not set")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${DIR}/*")
if(NOT files)
  message(FATAL_ERROR "No files found under ${DIR}")
endif()

set(offenders "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*([<\"]Q|<q[a-z0-9_]*\\.h>)")
  if(hits)
    list(APPEND offenders "${file}: ${hits}")
  endif()
endforeach()

list(LENGTH offenders count)
if(count GREATER 0)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "${count} files include a Qt header:\n${report}")
endif()
