# Helpers shared by the folders' CMake files.

# Strict warnings for our own code; third-party headers are included as system
# headers so they never break the build.
function(pelandra_warnings target)
    # -Wrestrict is off: g++ 12 reports it falsely inside std::string at -O3.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror -Wno-restrict)
endfunction()

# A program that belongs in the program folder.
function(pelandra_program target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${PELANDRA_BIN_DIR}")
    pelandra_warnings(${target})
    install(TARGETS ${target} RUNTIME DESTINATION .)
endfunction()
