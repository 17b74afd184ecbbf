# The Windows program folder as one zip file, pelandra-windows.zip beside the
# build's bin/: a folder "Pelandra" holding both programs, the settings file,
# a read-me (README.txt) and the asset folder with the scaled pictures the build drew, ready to unpack and install. The settings file is
# the default one, never a tried build's.
set(PELANDRA_PACKAGE_STAGE "${CMAKE_BINARY_DIR}/package")
set(PELANDRA_PACKAGE_ZIP "${CMAKE_BINARY_DIR}/pelandra-windows.zip")
file(MAKE_DIRECTORY "${PELANDRA_PACKAGE_STAGE}")
add_custom_target(pelandra_windows_zip ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${PELANDRA_PACKAGE_STAGE}/Pelandra"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PELANDRA_PACKAGE_STAGE}/Pelandra/${PELANDRA_ASSET_DIR_NAME}"
    COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:pelandra>" "$<TARGET_FILE:pelandrasend>"
            "${PROJECT_SOURCE_DIR}/assets/pelandra.ini" "${PROJECT_SOURCE_DIR}/assets/windows/README.txt"
            "${PELANDRA_PACKAGE_STAGE}/Pelandra/"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/assets/${PELANDRA_ASSET_DIR_NAME}"
            "${PELANDRA_PACKAGE_STAGE}/Pelandra/${PELANDRA_ASSET_DIR_NAME}"
    COMMAND ${CMAKE_COMMAND} -E copy ${PELANDRA_SCALED_SCENE_PICTURES}
            "${PELANDRA_PACKAGE_STAGE}/Pelandra/${PELANDRA_ASSET_DIR_NAME}"
    COMMAND ${CMAKE_COMMAND} -E tar cf "${PELANDRA_PACKAGE_ZIP}" --format=zip Pelandra
    WORKING_DIRECTORY "${PELANDRA_PACKAGE_STAGE}"
    COMMENT "Packing the Windows program folder into ${PELANDRA_PACKAGE_ZIP}"
    VERBATIM)
add_dependencies(pelandra_windows_zip pelandra pelandrasend pelandra_program_folder pelandra_scaled_pictures)
