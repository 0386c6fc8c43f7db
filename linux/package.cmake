# The Debian package of what cmake --install puts in place: the program, its
# manual page, its bash completion, and the DOS program with its guide.
# Made with "cpack -G DEB" in the build directory.
set(CPACK_PACKAGE_NAME pelkocfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "change the settings of the Pelko file manager in PELKO.COM")
set(CPACK_PACKAGE_DESCRIPTION
    "pelkocfg changes the settings that the Pelko file manager keeps in a\n"
    "92-byte record inside its own program file, PELKO.COM: in full-screen\n"
    "menus in the terminal, or from the shell with --show and --set. It never\n"
    "creates, truncates or lengthens the file. The same program for MS-DOS,\n"
    "PELKOCFG.COM, and its guide are in /usr/share/pelkocfg.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "pelkocfg developers <pelkocfg@invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The gzipped manual page, the changelog and the stripped notes, done in
# cpack's staging directory so that cmake --install stays as it is.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_files.cmake)
set(CPACK_PELKO_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
set(CPACK_PELKO_STRIP ${CMAKE_STRIP})
include(CPack)
