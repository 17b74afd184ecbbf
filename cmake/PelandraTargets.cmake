# Helpers shared by the folders' CMake files.

# Strict warnings for our own code; third-party headers are included as system
# headers so they never break the build.
function(pelandra_warnings target)
    # -Wrestrict is off: g++ 12 reports it falsely inside std::string at -O3.
    # (clang, which the fuzz build uses, has no such warning to turn off.)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror
                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# A program that belongs in the program folder.
function(pelandra_program target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${PELANDRA_BIN_DIR}")
    pelandra_warnings(${target})
    if(COMMAND pelandra_windows_program)
        pelandra_windows_program(${target})
    endif()
    install(TARGETS ${target} RUNTIME DESTINATION . COMPONENT folder ${PELANDRA_FOLDER_INSTALL})
endfunction()

# Adds every folder below the current one that has a CMake file of its own:
# such folders register themselves, and a new one needs no line here.
# A macro, so that the folders are added from the caller's directory scope.
macro(pelandra_add_subfolders)
    file(GLOB _pelandra_subfolders CONFIGURE_DEPENDS LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(_pelandra_folder ${_pelandra_subfolders})
        if(IS_DIRECTORY "${_pelandra_folder}" AND EXISTS "${_pelandra_folder}/CMakeLists.txt")
            add_subdirectory("${_pelandra_folder}")
        endif()
    endforeach()
endmacro()
