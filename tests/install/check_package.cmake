# Builds the .deb of BUILD into a fresh OUT with CPack and checks it as a distribution would:
# the files sit under /usr where desktops look for them, the control fields name the libraries
# and the font the game needs, and the game unpacked into a scratch root runs from usr/games,
# where Debian keeps games.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${OUT}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cpack failed (${code}):\n${out}\n${err}")
endif()
file(GLOB debs "${OUT}/purrkin-wash_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one purrkin-wash_*.deb in ${OUT}, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb --contents "${debs}" OUTPUT_VARIABLE listing RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${debs}")
endif()
foreach(path "./usr/games/purrkin-wash" "./usr/share/applications/purrkin-wash.desktop"
    "./usr/share/metainfo/com.vantrel.purrkinwash.metainfo.xml"
    "./usr/share/icons/hicolor/48x48/apps/purrkin-wash.png"
    "./usr/share/icons/hicolor/512x512/apps/purrkin-wash.png"
    "./usr/share/icons/hicolor/scalable/apps/purrkin-wash.svg"
    "./usr/share/man/man6/purrkin-wash.6.gz" "./usr/share/doc/purrkin-wash/changelog.gz")
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${listing}")
  endif()
endforeach()
# Nothing outside /usr, nothing from the build folder.
string(REGEX MATCHALL " \\./[^\n]*" entries "${listing}")
foreach(entry ${entries})
  if(NOT entry MATCHES "^ \\./(usr/.*)?$")
    message(FATAL_ERROR "the package puts${entry} outside /usr")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --field "${debs}" Package Version Architecture Depends Section
  OUTPUT_VARIABLE fields)
foreach(want "Package: purrkin-wash" "Section: games" "libsdl2" "libbox2d" "libcairo2"
    "fonts-dejavu-core")
  string(FIND "${fields}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the control fields lack '${want}':\n${fields}")
  endif()
endforeach()

set(root "${OUT}/root")
execute_process(COMMAND dpkg-deb -x "${debs}" "${root}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${debs}")
endif()
execute_process(COMMAND "${root}/usr/games/purrkin-wash" --help RESULT_VARIABLE code
  OUTPUT_VARIABLE usage)
if(NOT code EQUAL 0 OR NOT usage MATCHES "usage: purrkin-wash")
  message(FATAL_ERROR "the packaged game does not run (${code})")
endif()
