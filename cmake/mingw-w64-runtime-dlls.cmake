# Copies the C++ runtime DLLs that every program and module of the Windows build shares (one
# libstdc++, so that a host error thrown in vok.dll unwinds through tarvelo.dll into the
# loader) from the mingw-w64 installation into the folder of the programs.
set(TARVELO_RUNTIME_DLL_NAMES libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)

set(runtimeDlls)
foreach(dllName IN LISTS TARVELO_RUNTIME_DLL_NAMES)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dllName}
                  OUTPUT_VARIABLE dllPath OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dllPath}" OR NOT EXISTS "${dllPath}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dllName} is "
                        "(it answered \"${dllPath}\"); install g++-mingw-w64-x86-64-posix.")
  endif()
  file(REAL_PATH "${dllPath}" dllPath)
  list(APPEND runtimeDlls "${dllPath}")
endforeach()

set(runtimeDir ${PROJECT_BINARY_DIR}/bin)
set(copiedDlls)
foreach(dllPath IN LISTS runtimeDlls)
  get_filename_component(dllName "${dllPath}" NAME)
  add_custom_command(OUTPUT ${runtimeDir}/${dllName}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${runtimeDir}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dllPath} ${runtimeDir}/${dllName}
                     DEPENDS ${dllPath}
                     COMMENT "Copying ${dllName} beside the programs")
  list(APPEND copiedDlls ${runtimeDir}/${dllName})
endforeach()
add_custom_target(mingw_runtime_dlls ALL DEPENDS ${copiedDlls})
