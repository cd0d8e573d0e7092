# Warning flags for every target of the project; a target opts in with glyph_warnings(target).
function(glyph_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Wimplicit-fallthrough)
  if(GLYPH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      # GCC 12 at -O3 reports a false -Wrestrict inside std::string's own append code.
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

# A static library of one subsystem: glyph_library(name SOURCES ...) gives target glyph_<name>,
# with the project root on its include path so headers read "symbol/module_matrix.h".
function(glyph_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(glyph_${name} STATIC ${ARG_SOURCES})
  target_include_directories(glyph_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(glyph_${name} PUBLIC ${ARG_DEPENDS})
  glyph_warnings(glyph_${name})
endfunction()
