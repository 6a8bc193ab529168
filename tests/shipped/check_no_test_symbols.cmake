# Fails when a shipped library (each of LIBRARIES, listed with NM) exports a symbol whose
# name holds "testing": the tests' machinery lives in their own library, never in these.
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND "${NM}" -D --defined-only "${library}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not list the symbols of ${library}")
  endif()
  string(REGEX MATCHALL "[^\n]*testing[^\n]*" found "${listing}")
  if(found)
    list(JOIN found "\n  " lines)
    message(FATAL_ERROR "${library} exports test machinery:\n  ${lines}")
  endif()
endforeach()
