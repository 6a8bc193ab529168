# The libavformat that the reader links, as the target tarvelo_libavformat:
#   built  (the default) the static, position-independent libavformat, libavcodec and libavutil
#          that scripts/build_avformat.sh makes once per clone from Debian's source package,
#          configured with only what a local probe needs; the reader's library hides them;
#   system Debian's shared libraries (libavformat-dev), found with pkg-config.
set(TARVELO_AVFORMAT built CACHE STRING
    "The libavformat the reader links: built (static, made by scripts/build_avformat.sh) or system (Debian's shared libraries)")
set_property(CACHE TARVELO_AVFORMAT PROPERTY STRINGS built system)
set(TARVELO_AVFORMAT_PREFIX ${PROJECT_SOURCE_DIR}/.deps/avformat/prefix CACHE PATH
    "Where scripts/build_avformat.sh installed the static libavformat (with TARVELO_AVFORMAT=built)")

add_library(tarvelo_libavformat INTERFACE)
if(TARVELO_AVFORMAT STREQUAL "system")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(AV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil)
  target_link_libraries(tarvelo_libavformat INTERFACE PkgConfig::AV)
elseif(TARVELO_AVFORMAT STREQUAL "built")
  set(libraries avformat avcodec avutil)
  foreach(library IN LISTS libraries)
    set(archive ${TARVELO_AVFORMAT_PREFIX}/lib/lib${library}.a)
    if(NOT EXISTS ${archive})
      message(FATAL_ERROR "${archive} is missing: build the static libavformat with "
                          "`bash scripts/build_avformat.sh` (scripts/setup.sh does), or link "
                          "Debian's shared libavformat with -DTARVELO_AVFORMAT=system.")
    endif()
    add_library(tarvelo_static_${library} STATIC IMPORTED)
    set_target_properties(tarvelo_static_${library} PROPERTIES IMPORTED_LOCATION ${archive})
    target_link_libraries(tarvelo_libavformat INTERFACE tarvelo_static_${library})
  endforeach()
  find_package(ZLIB REQUIRED)
  find_package(Threads REQUIRED)
  target_include_directories(tarvelo_libavformat SYSTEM INTERFACE ${TARVELO_AVFORMAT_PREFIX}/include)
  target_link_libraries(tarvelo_libavformat INTERFACE ZLIB::ZLIB Threads::Threads m)
else()
  message(FATAL_ERROR "TARVELO_AVFORMAT is \"${TARVELO_AVFORMAT}\"; it must be built or system.")
endif()
