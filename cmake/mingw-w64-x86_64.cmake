# Cross-building for 64-bit Windows with Debian's MinGW-w64.
#
# The -posix compilers are the ones whose C++ library has threads and
# std::mutex (GoogleTest needs them). The programs are linked statically, so
# that they need nothing beyond the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELANDRA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELANDRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELANDRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PELANDRA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PELANDRA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages built for this target (GoogleTest) live in the build tree too.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
