# Cross-compiles for 64-bit Windows with Debian's clang 16 (the first that compiles libstdc++
# 12's ranges) against the mingw-w64 SDK and the C++ runtime of the windows preset (GCC's
# libstdc++, posix threads), so that a compiler other than GCC checks the Windows code. The
# build is compiled and linked, never run.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-target.cmake)

set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET ${TARVELO_MINGW_TRIPLET})

# clang looks for GCC's mingw-w64 folder by version number and passes over Debian's
# (/usr/lib/gcc/x86_64-w64-mingw32/12-posix), so its C++ headers and libraries are named here.
execute_process(COMMAND ${TARVELO_MINGW_TRIPLET}-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${libgcc}")
  message(FATAL_ERROR "${TARVELO_MINGW_TRIPLET}-g++-posix does not say where its runtime is; "
                      "install g++-mingw-w64-x86-64-posix.")
endif()
cmake_path(GET libgcc PARENT_PATH gccDir)
set(cxxHeaders ${gccDir}/include/c++)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
    ${cxxHeaders} ${cxxHeaders}/${TARVELO_MINGW_TRIPLET} ${cxxHeaders}/backward)
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-L${gccDir}")
endforeach()
