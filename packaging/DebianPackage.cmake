# The Debian package: `cpack -G DEB` in a build folder (tools/deb.sh) packs the install rules
# under /usr into gridhold_VERSION_ARCH.deb, its library dependencies worked out by
# dpkg-shlibdeps from the program itself. A Debian game's program lives in /usr/games
# (-DCMAKE_INSTALL_BINDIR=games; the data is found relative to it all the same).
set(GRIDHOLD_DEB_MAINTAINER "Gridhold developers <developers@gridhold.org>" CACHE STRING
  "The Maintainer field of the Debian package")

# The package's copyright file: the game's own stanza, then the fonts' (their licence file is
# Debian's machine-readable copyright file of the DejaVu fonts, whose first stanza is the fonts').
file(READ ${CMAKE_SOURCE_DIR}/assets/Fonts/LICENSE.txt GRIDHOLD_FONT_LICENSE)
string(FIND "${GRIDHOLD_FONT_LICENSE}" "\nFiles: *\n" GRIDHOLD_FONTS_FROM)
string(FIND "${GRIDHOLD_FONT_LICENSE}" "\n\nFiles: debian/*" GRIDHOLD_FONTS_TO)
math(EXPR GRIDHOLD_FONTS_LENGTH "${GRIDHOLD_FONTS_TO} - ${GRIDHOLD_FONTS_FROM} - 10")
math(EXPR GRIDHOLD_FONTS_FROM "${GRIDHOLD_FONTS_FROM} + 10")
string(SUBSTRING "${GRIDHOLD_FONT_LICENSE}" ${GRIDHOLD_FONTS_FROM} ${GRIDHOLD_FONTS_LENGTH} GRIDHOLD_FONT_STANZA)
file(WRITE ${CMAKE_BINARY_DIR}/copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Gridhold

Files: *
Copyright: the Gridhold developers
License: proprietary
 All rights reserved.

Files: usr/share/gridhold/assets/Fonts/*
${GRIDHOLD_FONT_STANZA}
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME gridhold)
set(CPACK_PACKAGE_VENDOR "Gridhold developers")
set(CPACK_PACKAGE_CONTACT "${GRIDHOLD_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tower-defence game on a grid, with a level editor")
set(CPACK_PACKAGE_DESCRIPTION "Gridhold is a single-player tower-defence game. Enemies walk fixed routes
from their spawn points to the exit; buy, upgrade and sell towers with energy
on the build cells beside the roads, and stop every wave before your lives run
out.
.
Six campaign levels unlock one by one, with up to three stars each; the lobby
shop sells turret upgrades and response units; a level editor lays out roads,
tower places, spawn points and waves and plays the board at once. In English
and Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
