# The editor decoder's file sources, its location stages and its image readers, fed arbitrary bytes.
if(TARGET glyph_editor_decoder)
  foreach(fuzzer decode_bmp_file decode_jpeg_file decode_bilevel_image jpeg_read_rgb png_read_grey)
    glyph_fuzzer(fuzz_${fuzzer} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${fuzzer}_fuzzer.cpp
                 DEPENDS glyph_editor_decoder)
  endforeach()
endif()
