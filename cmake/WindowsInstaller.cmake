# The Windows setup program, pelandra-setup.exe beside the build's bin/, made
# with NSIS (makensis) from platform/win32/installer/pelandra-setup.nsi.in. It
# installs the same program folder as the zip (WindowsPackage.cmake), taken
# from the zip's staging folder, so the settings file is the default one.
find_program(PELANDRA_MAKENSIS makensis)
if(NOT PELANDRA_MAKENSIS)
    message(FATAL_ERROR "The Windows setup program is made with makensis (Debian package nsis): "
                        "tools/install-deps.sh windows installs it")
endif()

set(PELANDRA_SETUP_EXE "${CMAKE_BINARY_DIR}/pelandra-setup.exe")
set(PELANDRA_SETUP_STAGE "${PELANDRA_PACKAGE_STAGE}/Pelandra")
set(PELANDRA_SETUP_ICON "${PROJECT_SOURCE_DIR}/assets/pictures/pelandra_icon.ico")
set(PELANDRA_SETUP_NSI "${CMAKE_BINARY_DIR}/installer/pelandra-setup.nsi")

# The files of the program folder but the settings file, which the template
# treats on its own: the programs, then the asset folder's pictures (those of
# the repository and those the build draws).
set(program_files pelandra.scr pelandrasend.exe README.txt)
file(GLOB asset_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/${PELANDRA_ASSET_DIR_NAME}/*")
set(asset_files "")
foreach(path IN LISTS asset_sources PELANDRA_SCALED_SCENE_PICTURES)
    get_filename_component(name "${path}" NAME)
    list(APPEND asset_files "${name}")
endforeach()
list(REMOVE_DUPLICATES asset_files)
list(SORT asset_files)
string(REPLACE "/" "\\" asset_dir "${PELANDRA_ASSET_DIR_NAME}")
set(PELANDRA_SETUP_INSTALL_FILES "")
set(PELANDRA_SETUP_DELETE_FILES "")
foreach(name IN LISTS program_files)
    string(APPEND PELANDRA_SETUP_INSTALL_FILES "    File \"\${STAGE}/${name}\"\n")
    string(APPEND PELANDRA_SETUP_DELETE_FILES "    Delete \"$INSTDIR\\${name}\"\n")
endforeach()
string(APPEND PELANDRA_SETUP_INSTALL_FILES "    SetOutPath \"$INSTDIR\\${asset_dir}\"\n")
foreach(name IN LISTS asset_files)
    string(APPEND PELANDRA_SETUP_INSTALL_FILES "    File \"\${STAGE}/${PELANDRA_ASSET_DIR_NAME}/${name}\"\n")
    string(APPEND PELANDRA_SETUP_DELETE_FILES "    Delete \"$INSTDIR\\${asset_dir}\\${name}\"\n")
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/platform/win32/installer/pelandra-setup.nsi.in" "${PELANDRA_SETUP_NSI}" @ONLY)

# Made again when the program folder's sources change: the programs, the
# default settings, the pictures, the icon or the script.
add_custom_command(OUTPUT "${PELANDRA_SETUP_EXE}"
    COMMAND "${PELANDRA_MAKENSIS}" -V2 -NOCD "${PELANDRA_SETUP_NSI}"
    DEPENDS "${PELANDRA_SETUP_NSI}" "$<TARGET_FILE:pelandra>" "$<TARGET_FILE:pelandrasend>"
            "${PROJECT_SOURCE_DIR}/assets/pelandra.ini" "${PELANDRA_SETUP_ICON}"
            ${asset_sources} ${PELANDRA_SCALED_SCENE_PICTURES}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Making the Windows setup program ${PELANDRA_SETUP_EXE}"
    VERBATIM)
add_custom_target(pelandra_setup ALL DEPENDS "${PELANDRA_SETUP_EXE}")
# The staging folder is laid down by the zip's target.
add_dependencies(pelandra_setup pelandra_windows_zip)
