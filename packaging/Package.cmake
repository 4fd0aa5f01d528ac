# The Debian package (cpack -G DEB in the build folder, or scripts/package):
# everything below /usr, its Depends computed from the shared libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME notavo)
set(CPACK_PACKAGE_VENDOR Corvande)
set(CPACK_PACKAGE_CONTACT ${NOTAVO_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-first to-do list in a panel at the screen edge")
set(CPACK_PACKAGE_DESCRIPTION [[
Notavo keeps your tasks in a narrow borderless panel docked to the middle of
one screen edge. A small always-on-top tab beside it slides the panel in and
out and flashes now and then as a reminder, in red while tasks are overdue.
Tasks are added, completed, edited, reordered and deleted from the keyboard;
each has a priority on the Eisenhower matrix and an optional due date. The
tasks live in an SQLite database in the user's own data folder.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
