# The installed layout of an XScreenSaver display mode (GNUInstallDirs):
#   libexec/xscreensaver/pelandra        the saver, where the daemon looks for display modes
#   share/pelandra/                      its pictures and default settings file
#   share/xscreensaver/config/pelandra.xml   its entry for the settings tool
#   share/man/man6/pelandra.6            its manual page, in section 6 like the other display modes
#   share/man/man1/pelandrasend.1        the mailer's manual page
#   bin/pelandrasend                     the mailer
# The saver finds the rest from its own folder (cmake/PelandraSettings.cmake),
# so the tree works wherever it is laid down. The rules form the install
# component "xscreensaver", installed by default with -DPELANDRA_LAYOUT=xscreensaver.
set(_pelandra_xss COMPONENT xscreensaver ${PELANDRA_XSCREENSAVER_INSTALL})
install(TARGETS pelandra RUNTIME DESTINATION "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver" ${_pelandra_xss})
install(TARGETS pelandrasend RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" ${_pelandra_xss})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/${PELANDRA_ASSET_DIR_NAME}/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/pelandra" ${_pelandra_xss})
install(FILES ${PELANDRA_SCALED_SCENE_PICTURES} DESTINATION "${CMAKE_INSTALL_DATADIR}/pelandra" ${_pelandra_xss})
install(FILES "${PROJECT_SOURCE_DIR}/assets/pelandra.ini" DESTINATION "${CMAKE_INSTALL_DATADIR}/pelandra"
        ${_pelandra_xss})
install(FILES "${PROJECT_SOURCE_DIR}/assets/xscreensaver/pelandra.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/xscreensaver/config" ${_pelandra_xss})
install(FILES "${PROJECT_SOURCE_DIR}/assets/xscreensaver/pelandra.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6"
        ${_pelandra_xss})
install(FILES "${PROJECT_SOURCE_DIR}/assets/xscreensaver/pelandrasend.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
        ${_pelandra_xss})
