# Validates the metainfo as a software centre would, offline, and checks that it
# carries the version information the Windows resource carries.
# Arguments: -DAPPSTREAMCLI=... -DMETAINFO=... -DAPP_ID=...
execute_process(
  COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --explain ${METAINFO}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
# Pedantic hints count too: there are none today, so a new one is a change to look at.
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWIP]: ")
  message(FATAL_ERROR "the metainfo does not validate cleanly:\n${output}")
endif()

file(READ ${METAINFO} metainfo)
foreach(element
    "<id>${APP_ID}</id>"
    "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
    "<name>Spanningsregelaar-rekenaar</name>"
    "<summary>Berechnungsprogramm</summary>"
    "<p>Berechnet die Ausgangsspannung eines 78xx-Festspannungsreglers, wenn die Ausgangsspannung verändert werden soll.</p>"
    "<metadata_license>FSFAP</metadata_license>"
    "<project_license>MIT</project_license>"
    "<binary>regulator-calculator</binary>")
  string(FIND "${metainfo}" "${element}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${element}")
  endif()
endforeach()
if(NOT metainfo MATCHES "<release version=\"2\\.00\\.0010\" date=\"[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\"/>")
  message(FATAL_ERROR "the metainfo lacks the release 2.00.0010 with its date")
endif()
