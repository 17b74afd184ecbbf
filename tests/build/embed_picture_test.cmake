# Configures a tiny project that embeds one picture with pelandra_embed_picture:
# with the picture there, the project builds, and a program that includes the
# generated "embedded/<symbol>.h" sees the file's bytes; with the picture
# missing, the configuration itself fails and names the file.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/project")
set(picture "${WORK_DIR}/picture.bin")
file(WRITE "${picture}" "PICTURE")
file(WRITE "${WORK_DIR}/project/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(embed_picture_check LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
include(\"${SOURCE_DIR}/platform/cmake/embed_picture.cmake\")
add_library(pictures STATIC)
target_include_directories(pictures PUBLIC \"${SOURCE_DIR}\")
pelandra_embed_picture(pictures kCheckPicture \"\${PICTURE}\")
add_executable(show_picture main.cpp)
target_link_libraries(show_picture PRIVATE pictures)
")
file(WRITE "${WORK_DIR}/project/main.cpp" "
#include <cstdio>
#include \"embedded/kCheckPicture.h\"
int main() { std::printf(\"%zu %c\", kCheckPicture.size, kCheckPicture.data[0]); }
")

set(failures 0)
macro(fail text)
    message(SEND_ERROR "${text}")
    math(EXPR failures "${failures} + 1")
endmacro()

function(configure_with picture_path build_dir)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/project" -B "${build_dir}" -G "${GENERATOR}"
                            "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DPICTURE=${picture_path}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(configure_rc "${rc}" PARENT_SCOPE)
    set(configure_err "${err}" PARENT_SCOPE)
endfunction()

# The picture is there: the build embeds it, the header declares it.
configure_with("${picture}" "${WORK_DIR}/present")
if(NOT configure_rc EQUAL 0)
    fail("a project with its picture did not configure: ${configure_err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/present" RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    fail("a project with its picture did not build: ${out}${err}")
endif()
execute_process(COMMAND "${WORK_DIR}/present/show_picture" OUTPUT_VARIABLE shown)
if(NOT shown STREQUAL "7 P")
    fail("the embedded picture reads \"${shown}\" instead of its 7 bytes starting with P")
endif()

# The picture is missing: the configuration stops, says which file, and
# leaves no build system behind.
configure_with("${WORK_DIR}/no_such_picture.gif" "${WORK_DIR}/missing")
if(configure_rc EQUAL 0)
    fail("a project whose picture is missing configured")
endif()
string(FIND "${configure_err}" "no_such_picture.gif" named)
if(named EQUAL -1)
    fail("the failure does not name the missing picture: ${configure_err}")
endif()
if(EXISTS "${WORK_DIR}/missing/Makefile" OR EXISTS "${WORK_DIR}/missing/build.ninja")
    fail("a build system was generated for a project whose picture is missing")
endif()

math(EXPR passed "6 - ${failures}")
message(STATUS "${passed} passed, ${failures} failed")
