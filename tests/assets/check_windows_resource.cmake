# Compiles the Windows resource script with windres and looks for every version field in
# the compiled bytes, the texts as UTF-16 as Windows reads them.
# Arguments: -DWINDRES=... -DRESOURCE_SCRIPT=... -DOUTPUT=...
execute_process(
  COMMAND ${WINDRES} --preprocessor=gcc --preprocessor-arg=-E --preprocessor-arg=-xc
          --preprocessor-arg=-DRC_INVOKED -i ${RESOURCE_SCRIPT} -O res -o ${OUTPUT}
  RESULT_VARIABLE result
  ERROR_VARIABLE errors
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "windres failed: ${errors}")
endif()

file(READ ${OUTPUT} bytes HEX)

function(utf16_hex text out)
  string(HEX "${text}" ascii)
  string(REGEX REPLACE "(..)" "\\100" wide "${ascii}")
  set(${out} "${wide}" PARENT_SCOPE)
endfunction()

function(expect what hex)
  string(FIND "${bytes}" "${hex}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not in the compiled resource: ${what}")
  endif()
endfunction()

# The fixed part: signature, structure version, file and product version 2.0.0.10,
# flags mask 0x3f, no flags, 32-bit Windows, an application.
string(CONCAT fixed
  "bd04effe" "00000100"
  "00000200" "0a000000"
  "00000200" "0a000000"
  "3f000000" "00000000"
  "04000000" "01000000")
expect("fixed version block" "${fixed}")

foreach(text
    "040704b0" "Comments" "FileDescription" "Berechnungsprogramm"
    "FileVersion" "ProductVersion" "2.00.0010" "VarFileInfo" "Translation")
  utf16_hex("${text}" hex)
  expect("${text}" "${hex}")
endforeach()

# The German comment, its ä a single UTF-16 unit (U+00E4) between "ver" and "ndert".
utf16_hex("Berechnet die Ausgangsspannung eines 78xx-Festspannungsreglers, wenn die Ausgangsspannung ver" head)
utf16_hex("ndert werden soll." tail)
expect("Comments text with its umlaut" "${head}e400${tail}")

# Language 0x0407 with code page 1200 (0x04b0).
expect("translation" "0704b004")

# The icon group: two images, 32 and 16 pixels, 16 colours, 4 bits per pixel.
expect("icon directory" "00000100020020201000010004")
