# Run as a test: cmake -DNM=nm -DARCHIVE=libglyph_x.a -P CheckAllocationFree.cmake
# Fails when an object of the archive calls the heap, allocates an exception or converts text
# with iconv, naming the object and the symbol. Mangled names: operator new and delete in every
# form, and std::string's out-of-line members, which allocate.
cmake_minimum_required(VERSION 3.25)
set(forbidden_patterns
  "^_Zn[wa]"
  "^_Zd[la]"
  "^(malloc|calloc|realloc|free|aligned_alloc|posix_memalign|strdup|strndup)$"
  "^__cxa_allocate_exception$"
  "^iconv(_open|_close)?$"
  "12basic_stringI")

include(${CMAKE_CURRENT_LIST_DIR}/ArchiveSymbols.cmake)
glyph_undefined_symbols(${NM} ${ARCHIVE} undefined)
set(found "")
foreach(entry IN LISTS undefined)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 1 symbol)
  glyph_matches_any("${symbol}" "${forbidden_patterns}" forbidden)
  if(forbidden)
    list(APPEND found "${entry}")
  endif()
endforeach()

if(found)
  list(JOIN found "\n  " report)
  string(REPLACE "|" ": " report "${report}")
  message(FATAL_ERROR "${ARCHIVE} must allocate nothing, but calls:\n  ${report}")
endif()
