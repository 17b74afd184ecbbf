# pelandra_windows_resources(<target> <icon file> <description>)
# Compiles the program's icon, version information and manifest (windres) into it.
set(PELANDRA_RC_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/program.rc.in" CACHE INTERNAL "The Windows programs' resource script")
set(PELANDRA_RC_MANIFEST "${CMAKE_CURRENT_LIST_DIR}/program.manifest" CACHE INTERNAL "The Windows programs' manifest")
function(pelandra_windows_resources target icon description)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    get_target_property(suffix ${target} SUFFIX)
    if(NOT suffix)
        set(suffix "${CMAKE_EXECUTABLE_SUFFIX}")
    endif()
    set(PELANDRA_RC_ICON "${icon}")
    set(PELANDRA_RC_DESCRIPTION "${description}")
    set(PELANDRA_RC_NAME "${name}")
    set(PELANDRA_RC_FILE "${name}${suffix}")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
    configure_file("${PELANDRA_RC_TEMPLATE}" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
endfunction()

# pelandra_windows_program(<target>)
# What makes a program a Windows program: a window program (no console) for
# Vista or later, the saver with the suffix the screen-saver machinery looks
# for, and its icon and version information.
function(pelandra_windows_program target)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
    # The headers name the oldest system the programs run on: Vista (6.0),
    # the first with GetTickCount64 and the imaging component. The release
    # build ships without its symbols and debug information.
    target_link_options(${target} PRIVATE
        "LINKER:--major-subsystem-version,6,--minor-subsystem-version,0"
        "LINKER:--major-os-version,6,--minor-os-version,0"
        $<$<CONFIG:Release>:-s>)
    if(name STREQUAL "pelandra")
        set_target_properties(${target} PROPERTIES SUFFIX ".scr")
        set(description "Pelandra Screen Saver")
    else()
        set(description "Pelandra Tell-a-Friend")
    endif()
    pelandra_windows_resources(${target} "${PROJECT_SOURCE_DIR}/assets/pictures/${name}_icon.ico" "${description}")
endfunction()
