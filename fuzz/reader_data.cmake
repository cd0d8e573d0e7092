# The reader's matrix decoder, data stream, raw type and text conversion, fed arbitrary bytes.
glyph_fuzzer(fuzz_reader_data_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/reader_data_stream_fuzzer.cpp
             DEPENDS glyph_reader_engine glyph_reader_text_conversion)
