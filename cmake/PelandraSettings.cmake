# Build-time settings of the product.

# The vendor's web address: the settings dialog's button, the missing-files
# message, the mailer's message and the base of the submission address all use
# it. The default is a reserved name, so a default build sends nobody's
# addresses to a third party.
set(PELANDRA_VENDOR_URL "https://www.example.com" CACHE STRING
    "The vendor's web address: http or https, a host, no trailing slash")

include("${CMAKE_CURRENT_LIST_DIR}/CheckVendorUrl.cmake")
string(REGEX REPLACE "^https?://([^/:]+).*$" "\\1" PELANDRA_VENDOR_DOMAIN "${PELANDRA_VENDOR_URL}")

# Where an installed copy finds its pictures, its default settings and the
# mailer, relative to the program itself, so that the installed tree can be
# moved (a prefix given only at install time, a DESTDIR): the program in
# libexec/xscreensaver, the rest in share/pelandra and bin (GNUInstallDirs).
include(GNUInstallDirs)
file(RELATIVE_PATH PELANDRA_DATA_FROM_PROGRAM "${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver"
     "${CMAKE_INSTALL_FULL_DATADIR}/pelandra")
file(RELATIVE_PATH PELANDRA_MAILER_FROM_PROGRAM "${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver"
     "${CMAKE_INSTALL_FULL_BINDIR}")

set(PELANDRA_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/pelandra_config.h.in"
               "${PELANDRA_GENERATED_DIR}/pelandra_config.h" @ONLY)
