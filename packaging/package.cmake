# `make package`: a Debian package (CPack's DEB generator) of what `cmake --install` puts in
# place, under /usr, stripped, with its library dependencies worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME purrkin-wash)
set(CPACK_PACKAGE_VENDOR "The Purrkin Wash team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: wash the purrkins before the washer overflows")
# Lines of at most 80 characters, as the control file's extended description wants them.
set(CPACK_PACKAGE_DESCRIPTION
  "Cats, called purrkins, drop into a round washing machine over ten waves.
Stir them clean with the scrubber, hang the clean ones on the drying line and
collect the dry ones into a basket, before the washer gets too full. Every
picture is drawn and every sound is played by the game itself; it plays with a
mouse, a touch screen or the keyboard.")
set(CPACK_PACKAGE_CONTACT "${PW_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name at run time, so dpkg-shlibdeps cannot see them: the font the labels are set in
# and a GL ES driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl-mesa0 | libegl1-mesa, libgl1-mesa-dri")
# Debian keeps games in /usr/games (on every user's PATH there), not /usr/bin.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/games_dir.cmake)
include(CPack)
