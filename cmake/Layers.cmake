# The subsystem libraries and the layers they keep.
#
# glyph_library(name [QT] [ALLOCATION_FREE] SOURCES ... DEPENDS ...) gives the static library
# glyph_<name>, with the project root on its include path so headers read "symbol/module_matrix.h".
# Without SOURCES it is a library of headers only: it keeps the same rules, and its code is
# checked in the archives of the libraries that use it.
#   QT               a window library: the only kind that may reach Qt, directly or through others.
#   ALLOCATION_FREE  reaches only libraries that are allocation-free themselves, and its object
#                    code calls no allocator, throws nothing and converts no text with iconv (a
#                    test reads the archive's undefined symbols).
# The rules are checked once every folder has declared its targets; breaking one stops the
# configuration, naming the library and what it reaches.
function(glyph_library name)
  cmake_parse_arguments(ARG "QT;ALLOCATION_FREE" "" "SOURCES;DEPENDS" ${ARGN})
  set(target glyph_${name})
  if(NOT ARG_SOURCES)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    glyph_warnings(${target})
  endif()
  set_target_properties(${target} PROPERTIES GLYPH_QT ${ARG_QT} GLYPH_ALLOCATION_FREE ${ARG_ALLOCATION_FREE})
  set_property(GLOBAL APPEND PROPERTY GLYPH_LIBRARIES ${target})
endfunction()

# Every item `target` links, directly or through other targets, in the order they are reached.
function(glyph_linked_items target out)
  set(reached "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${current} ${property})
      if(NOT items)
        continue()
      endif()
      foreach(item IN LISTS items)
        # A static library's private dependencies reach its users as $<LINK_ONLY:...>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" item "${item}")
        if(item MATCHES "^\\$<" OR item IN_LIST reached)
          continue()
        endif()
        list(APPEND reached ${item})
        if(TARGET ${item})
          list(APPEND pending ${item})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

function(glyph_check_layers)
  get_property(libraries GLOBAL PROPERTY GLYPH_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(is_qt ${library} GLYPH_QT)
    get_target_property(is_allocation_free ${library} GLYPH_ALLOCATION_FREE)
    glyph_linked_items(${library} items)
    foreach(item IN LISTS items)
      if(NOT is_qt AND item MATCHES "^Qt[0-9]*::")
        message(FATAL_ERROR "${library} reaches ${item}: only window libraries (glyph_library QT) may use Qt")
      endif()
      if(is_allocation_free)
        set(item_allocation_free OFF)
        if(TARGET ${item})
          get_target_property(item_allocation_free ${item} GLYPH_ALLOCATION_FREE)
        endif()
        if(NOT item_allocation_free)
          message(FATAL_ERROR "${library} is allocation-free but reaches ${item}, which is not")
        endif()
      endif()
    endforeach()
    get_target_property(kind ${library} TYPE)
    if(is_allocation_free AND NOT kind STREQUAL "INTERFACE_LIBRARY")
      add_test(NAME Layers.${library}.AllocatesNothing
               COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DARCHIVE=$<TARGET_FILE:${library}>
                       -P ${CMAKE_SOURCE_DIR}/cmake/CheckAllocationFree.cmake)
    endif()
  endforeach()
endfunction()

# Every folder the build reads, the top one first.
function(glyph_build_folders out)
  set(folders ${CMAKE_SOURCE_DIR})
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending current)
    get_property(children DIRECTORY ${current} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    list(APPEND pending ${children})
  endwhile()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Source and folder lists are written out, so a .cpp file that no list names, or a folder with a
# CMakeLists.txt that no add_subdirectory reads, is not built: a test says so. Folders are only
# checked with every optional part in the build except the fuzzers, whose folder is left out.
function(glyph_check_sources_built)
  glyph_build_folders(folders)
  string(REPLACE ";" "|" folders "${folders}")
  set(check_folders OFF)
  if(GLYPH_BUILD_QT AND GLYPH_BUILD_BENCH)
    set(check_folders ON)
  endif()
  add_test(NAME Build.EverySourceFileIsBuilt
           COMMAND ${CMAKE_COMMAND} -DCOMPILE_COMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json
                   -DFOLDERS=${folders} -DROOT=${CMAKE_SOURCE_DIR} -DCHECK_FOLDERS=${check_folders}
                   -DFUZZ=${GLYPH_FUZZ} -P ${CMAKE_SOURCE_DIR}/cmake/CheckSourcesBuilt.cmake)
endfunction()

# After the last folder of the project has been read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL glyph_check_layers)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL glyph_check_sources_built)
