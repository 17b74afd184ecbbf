# Adds the session benchmark to a build of the project whose bench/ folder
# does not add it itself. Given as -DCMAKE_PROJECT_INCLUDE=<this file>, it runs
# right after project(), before any target exists, so it defers the work to
# the end of the top-level folder, when the engine's libraries are defined.
# A deferred call may not add a folder, so it includes the folder's file.
set(PELANDRA_SESSION_BENCH_DIR "${CMAKE_CURRENT_LIST_DIR}")
function(pelandra_add_session_bench)
    if(NOT TARGET pelandra-naive-saver)
        include("${PELANDRA_SESSION_BENCH_DIR}/CMakeLists.txt")
    endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL pelandra_add_session_bench)
