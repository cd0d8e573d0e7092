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

execute_process(COMMAND ${NM} --undefined-only ${ARCHIVE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${ARCHIVE}: ${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(object "")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(.+\\.o):$")
    set(object "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ *U (.+)$")
    set(symbol "${CMAKE_MATCH_1}")
    foreach(pattern IN LISTS forbidden_patterns)
      if(symbol MATCHES "${pattern}")
        list(APPEND found "${object}: ${symbol}")
        break()
      endif()
    endforeach()
  endif()
endforeach()

if(found)
  list(JOIN found "\n  " report)
  message(FATAL_ERROR "${ARCHIVE} must allocate nothing, but calls:\n  ${report}")
endif()
