# Cross-compiles for 64-bit Windows with Debian's mingw-w64 toolchain. The posix thread model
# gives the full standard thread library (std::thread, std::mutex) with GCC 12.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-target.cmake)

set(CMAKE_C_COMPILER ${TARVELO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVELO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVELO_MINGW_TRIPLET}-windres)

# Puts the C++ runtime DLLs beside the programs once the project is declared.
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-runtime-dlls.cmake)
