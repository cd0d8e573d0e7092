# Whole camera frames through the reader's engine, and the writer of its seed frames (our own QR
# Code symbols and card codes): write_engine_frame_seeds CORPUS && fuzz_engine_frame CORPUS.
if(TARGET glyph_reader_engine)
  glyph_fuzzer(fuzz_engine_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_frame_fuzzer.cpp DEPENDS glyph_reader_engine)
  add_executable(write_engine_frame_seeds ${CMAKE_CURRENT_LIST_DIR}/write_engine_frame_seeds.cpp
                 ${CMAKE_SOURCE_DIR}/tests/reader_engine/frame_generator.cpp
                 ${CMAKE_SOURCE_DIR}/tests/reader_engine/card_frames.cpp)
  target_include_directories(write_engine_frame_seeds PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/reader_engine)
  target_link_libraries(write_engine_frame_seeds PRIVATE glyph_card_code glyph_reader_engine glyph_symbol)
endif()
