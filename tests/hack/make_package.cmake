# Makes the Debian package of the build in PACKAGE_DIR, afresh, for the
# package tests: cmake -DCPACK=... -DBUILD_DIR=... -DPACKAGE_DIR=... -P make_package.cmake
file(REMOVE_RECURSE "${PACKAGE_DIR}")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${PACKAGE_DIR}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${status}")
endif()
