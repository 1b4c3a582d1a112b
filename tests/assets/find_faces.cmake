# Runs the look-up of the embedded faces for one package and family and prints what
# it found with the faces' versions; the look-up itself stops with its message.
# Arguments: -DFINDER=... -DPACKAGE=... -DFAMILY=...
include(${FINDER})
find_liberation_sans(PACKAGE ${PACKAGE} FAMILY "${FAMILY}" REGULAR regular BOLD bold)
font_file_major_version(${regular} regular_version)
font_file_major_version(${bold} bold_version)
message("found ${regular} ${bold}, versions ${regular_version} ${bold_version}")
