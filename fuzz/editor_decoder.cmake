# The editor decoder's file sources and its location stages, fed arbitrary bytes.
if(TARGET glyph_editor_decoder)
  foreach(fuzzer decode_bmp_file decode_jpeg_file decode_bilevel_image)
    glyph_fuzzer(fuzz_${fuzzer} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${fuzzer}_fuzzer.cpp
                 DEPENDS glyph_editor_decoder)
  endforeach()
endif()
