# Run by CPack between the staged install and the archive: the game moves from usr/bin to
# usr/games, where Debian's games live.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(EXISTS "${usr}/bin/purrkin-wash")
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${usr}/bin/purrkin-wash" "${usr}/games/purrkin-wash")
  file(GLOB left "${usr}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${usr}/bin")
  endif()
endif()
