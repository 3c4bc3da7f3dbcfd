# The Debian package: `cpack -G DEB` in a build tree (see README). The shared library's
# dependencies come from dpkg-shlibdeps; what is loaded at run time without being linked is
# named here: Qt's platform plugins, the font the window's layout is measured in, and the
# desktop's opener for the help pages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvalin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvalin")
set(CPACK_PACKAGE_CONTACT "Korvalin developers <korvalin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Set-up and diagnostic tool for optical position encoders")
# One string: separate arguments would be joined as a list, with semicolons.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Finds the encoder electronics on a serial port, shows live position, signal and alarm data, "
    "changes their settings, and records, replays, saves and loads samples. With korvalinctl for "
    "scripts, korvalin-sim (simulated electronics) and the serial command library libbvcmds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
