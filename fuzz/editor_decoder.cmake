# The editor decoder's location stages on bilevel images, fed arbitrary bytes.
glyph_fuzzer(fuzz_decode_bilevel_image SOURCES ${CMAKE_CURRENT_LIST_DIR}/decode_bilevel_image_fuzzer.cpp
             DEPENDS glyph_editor_decoder)
# Its file sources and image readers.
foreach(fuzzer decode_bmp_file decode_jpeg_file jpeg_read_rgb png_read_grey)
  glyph_fuzzer(fuzz_${fuzzer} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${fuzzer}_fuzzer.cpp
               DEPENDS glyph_editor_decoder_files)
endforeach()
# The command line's other image formats.
glyph_fuzzer(fuzz_other_image_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/other_image_files_fuzzer.cpp
             DEPENDS glyph_other_image_files)
