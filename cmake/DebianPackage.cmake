# The Debian package, pelandra_<version>_amd64.deb (make deb), made by CPack's
# DEB generator from the install component "xscreensaver" (the display mode's
# layout, cmake/InstallXScreenSaver.cmake) and the package's own documents,
# the component "debian", laid down under /usr whatever layout the build
# installs by default. The programs are stripped, their dependencies come from
# dpkg-shlibdeps, and the manual pages and the changelog are compressed as
# Debian wants (cmake/debian/finish_staging.cmake).
set(PELANDRA_DEB_MAINTAINER "Orvane Software <packages@example.com>" CACHE STRING
    "The Debian package's maintainer: a name and an address in angle brackets")
# The Debian revision of this version's package: the package's version is
# <project version>-<revision>, and the changelog's latest entry names it.
set(PELANDRA_DEB_REVISION 1)
set(PELANDRA_DEB_VERSION "${PROJECT_VERSION}-${PELANDRA_DEB_REVISION}")

set(_pelandra_deb_dir "${CMAKE_CURRENT_LIST_DIR}/debian")
file(STRINGS "${_pelandra_deb_dir}/changelog" _pelandra_latest_entry LIMIT_COUNT 1)
string(REPLACE "." "\\." _pelandra_version_pattern "${PELANDRA_DEB_VERSION}")
if(NOT _pelandra_latest_entry MATCHES "^pelandra \\(${_pelandra_version_pattern}\\) ")
    message(FATAL_ERROR "cmake/debian/changelog: the latest entry is \"${_pelandra_latest_entry}\"; "
                        "a package of version ${PELANDRA_DEB_VERSION} needs an entry of its own")
endif()

set(_pelandra_docs "${CMAKE_INSTALL_DATADIR}/doc/pelandra")
configure_file("${_pelandra_deb_dir}/copyright.in" "${CMAKE_BINARY_DIR}/debian/copyright" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/debian/copyright" DESTINATION "${_pelandra_docs}" COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${_pelandra_deb_dir}/changelog" DESTINATION "${_pelandra_docs}" RENAME changelog.Debian
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelandra)
set(CPACK_PACKAGE_VENDOR "Orvane Software")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${PELANDRA_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Valentine's Day screen saver with rising heart balloons")
set(CPACK_PACKAGE_DESCRIPTION
    "Heart balloons rise over a softly tiled rose background, each with a curled
ribbon and a little caption, with a title at the top and a logo in the corner.

The saver is a display mode of the XScreenSaver daemon: pick Pelandra in
xscreensaver-settings. Started with /s it is a full-screen saver of its own,
with /c its settings dialog. The package also holds pelandrasend, the
tell-a-friend mailer that the full-screen saver offers once.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Pelandra;xscreensaver;/;${CMAKE_BINARY_DIR};Pelandra;debian;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS "${_pelandra_deb_dir}/finish_staging.cmake")
set(CPACK_PELANDRA_STRIP "${CMAKE_STRIP}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${PELANDRA_DEB_REVISION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELANDRA_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xscreensaver)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PELANDRA_VENDOR_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
