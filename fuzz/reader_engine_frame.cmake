# Whole camera frames through the reader's engine.
glyph_fuzzer(fuzz_engine_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_frame_fuzzer.cpp DEPENDS glyph_reader_engine)
