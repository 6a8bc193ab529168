# Every room of the tree is a target of its own, and a room's headers can be included only
# by the targets that link it. A room's folder is staged under rooms/<target>/ in the build
# tree, at its path from the source root, and that staging folder is the target's include
# folder: "module/record/probe_record.h" resolves only where the record room is linked, so an
# include along an arrow that the design does not draw fails to compile.
function(_tarvelo_stage_room_headers target folder)
  set(stage ${PROJECT_BINARY_DIR}/rooms/${target})
  # A build tree that staged the room at a folder above its own keeps a link there, which would
  # show the whole folder: it goes, so that the room's headers are all that is staged.
  set(path ${stage})
  cmake_path(GET folder PARENT_PATH parent)
  string(REPLACE "/" ";" above "${parent}")
  foreach(part IN LISTS above)
    set(path ${path}/${part})
    if(IS_SYMLINK ${path})
      file(REMOVE ${path})
    endif()
  endforeach()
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

# Makes the target of one room, the one way every room of the tree is made:
#   tarvelo_room(<target> <folder> [STATIC|OBJECT|SHARED|MODULE|INTERFACE] <sources>...)
# STATIC when no type is given. Project code is built with warnings as errors and hidden
# symbols (only the shipped libraries choose what they export), position-independent as the
# shared libraries that link it need, and its headers are staged as above.
function(tarvelo_room target folder)
  set(type STATIC)
  set(sources ${ARGN})
  if(ARGC GREATER 2 AND ARGV2 MATCHES "^(STATIC|OBJECT|SHARED|MODULE|INTERFACE)$")
    set(type ${ARGV2})
    list(REMOVE_AT sources 0)
  endif()
  add_library(${target} ${type} ${sources})
  if(NOT type STREQUAL "INTERFACE")
    target_link_libraries(${target} PRIVATE tarvelo_warnings)
    set_target_properties(${target} PROPERTIES
      POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  _tarvelo_stage_room_headers(${target} ${folder})
endfunction()
