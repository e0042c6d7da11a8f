# The Debian package, made by scripts/package.sh with CPack's DEB generator.
# Its dependencies are read from the program's libraries (dpkg-shlibdeps),
# plus what the program opens by itself at run time and so hides from that
# reading: Qt's window-system plugins (no window without them), and, for the
# music, FluidSynth and a General MIDI soundfont (silent without them).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tovik team")
set(CPACK_PACKAGE_CONTACT "The Tovik team <equipe@tovik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile puzzle game: dig, push and feed every ball to Raine")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tovik digs through dirt on a board of 12 rows by 18 columns, pushes bombs,
rocks and balls, picks up the key that opens every lock, and keeps away from
Kabal and Sektor. A level is won by feeding every ball to Raine, then standing
just above her. Twenty levels, in French, played with the arrow keys; each
player's progress is kept in ~/.local/share/tovik.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' texts are drawn in Arial's metrics (Liberation Sans) and, for
# the menus and boxes, in the desktop's font: Debian's default is DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libfluidsynth3, timgm6mb-soundfont | sf2-soundfont-gm, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
