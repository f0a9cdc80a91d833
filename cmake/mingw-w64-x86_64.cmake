# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix,
# the compiler with POSIX threads, which std::thread and std::mutex need).
# The programs link statically, so they run without MinGW's DLLs beside them;
# ctest runs them under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAVU_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TAVU_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVU_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVU_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TAVU_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 package puts its loader in /usr/lib/wine.
find_program(TAVU_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(TAVU_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
if(TAVU_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVU_WINE})
else()
  message(WARNING "No Wine (Debian: wine64): the tests build but do not run here.")
endif()
