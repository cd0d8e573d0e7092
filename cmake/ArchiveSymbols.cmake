# Included by the archive checks run as tests: the symbols an archive's objects leave undefined.

# `out` becomes the list "OBJECT|SYMBOL" of every undefined symbol in the archive's objects.
function(glyph_undefined_symbols nm archive out)
  glyph_archive_listing(${nm} ${archive} --undefined-only lines)
  set(object "")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(.+\\.o):$")
      set(object "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ *U (.+)$")
      list(APPEND found "${object}|${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# `out` becomes the lines nm prints for the archive with `option`.
function(glyph_archive_listing nm archive option out)
  execute_process(COMMAND ${nm} ${option} ${archive} OUTPUT_VARIABLE listing RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${nm} could not read ${archive}: ${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# `out` becomes true when `text` matches one of the regular expressions in `patterns`.
function(glyph_matches_any text patterns out)
  foreach(pattern IN LISTS patterns)
    if(text MATCHES "${pattern}")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()
