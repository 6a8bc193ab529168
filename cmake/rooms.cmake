# Every room of the tree is a target of its own, and a room's headers can be included only
# by the targets that link it. A room's folder is staged under rooms/<target>/ in the build
# tree, at its path from the source root, and that staging folder is the target's include
# folder: "module/record/probe_record.h" resolves only where the record room is linked, so an
# include along an arrow that the design does not draw fails to compile.
function(tarvelo_room_headers target folder)
  set(stage ${PROJECT_BINARY_DIR}/rooms/${target})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${stage}/${parent})
  if(NOT EXISTS ${stage}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${stage}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
endfunction()

# Makes a static library of project code for one room: warnings as errors, symbols hidden
# (only the shipped libraries choose what they export), its headers staged as above.
function(tarvelo_room_library target folder)
  add_library(${target} STATIC ${ARGN})
  target_link_libraries(${target} PRIVATE tarvelo_warnings)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  tarvelo_room_headers(${target} ${folder})
endfunction()
