# Whole camera frames through the reader's engine, and the writer of its seed frames (our own QR
# Code symbols and card codes): write_engine_frame_seeds CORPUS && fuzz_engine_frame CORPUS.
glyph_fuzzer(fuzz_engine_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_frame_fuzzer.cpp DEPENDS glyph_reader_engine)
add_executable(write_engine_frame_seeds ${CMAKE_CURRENT_LIST_DIR}/write_engine_frame_seeds.cpp)
target_link_libraries(write_engine_frame_seeds PRIVATE glyph_reader_engine_test_support glyph_card_code
                      glyph_reader_engine glyph_symbol)
