# The content parsers, the text cipher and the builders, fed arbitrary bytes.
foreach(target tagged_fields line_fields recognition decrypt builders)
  glyph_fuzzer(fuzz_content_${target} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/content_${target}_fuzzer.cpp DEPENDS glyph_content)
endforeach()
