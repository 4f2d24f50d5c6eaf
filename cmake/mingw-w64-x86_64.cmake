# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (GCC, posix
# threads, so std::thread and friends work). Qt built with this file records
# its path, so scripts/build-windows keeps a copy at a fixed place in its cache.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVAN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVAN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVAN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVAN_MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW sysroot only; build tools from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TOVAN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
