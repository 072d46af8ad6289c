# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes of it:
#   bin/aerodrome                                  the program
#   lib/aerodrome/aerodrome-window.so              its window front, loaded when a window is wanted
#   share/aerodrome/                               the picture files and the empty starting lists
#   share/applications/, share/metainfo/           the desktop entry and its AppStream description
#   share/icons/hicolor/NxN/apps/                  the icon at 32, 64, 128 and 256 pixels
#   share/man/man6/aerodrome.6, share/doc/aerodrome/   the manual page, the README and the differences
set(AERO_APP_ID example.aerodrome.Aerodrome)
set(AERO_RELEASE_DATE 2026-12-21)  # of this version, for the AppStream description
set(dist ${PROJECT_BINARY_DIR}/dist)
configure_file(dist/${AERO_APP_ID}.metainfo.xml.in ${dist}/${AERO_APP_ID}.metainfo.xml @ONLY)
configure_file(docs/aerodrome.6 ${dist}/aerodrome.6 @ONLY)

install(TARGETS aerodrome RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(AERO_SDL)
  install(TARGETS aerodrome_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/aerodrome)
endif()
install(FILES ${AERO_PICTURE_FILES} game/PILOTS.LST game/SCORES.LST DESTINATION ${CMAKE_INSTALL_DATADIR}/aerodrome)
install(FILES dist/${AERO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${AERO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 64 128 256)
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${AERO_APP_ID}.png)
endforeach()
install(FILES ${dist}/aerodrome.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md docs/differences.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME aerodrome)
set(CPACK_PACKAGE_VENDOR "The Aerodrome team")
set(CPACK_PACKAGE_CONTACT "The Aerodrome team <team@aerodrome.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "air combat over the Western Front in 1917")
set(CPACK_PACKAGE_HOMEPAGE_URL https://aerodrome.example/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries the program links (SDL2, the C++ runtime) by dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Aerodrome is a first-person air-combat game of the First World War, drawn in\n"
    "the 320 x 200 pictures of the first colour PC adapters (CGA and EGA), with the\n"
    "engine, the guns and the crashes on the PC's speaker. Enlist pilots for the\n"
    "British or the German side, fly their missions from the cockpit of a biplane and\n"
    "keep their careers: kills, score, medals and the high-score table.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
include(CPack)
