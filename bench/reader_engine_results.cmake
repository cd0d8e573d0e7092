# What the reader's engine makes of camera frames, line by line, for comparing two builds.
if(TARGET glyph_reader_engine AND TARGET glyph_editor_decoder)
  glyph_bench(reader_engine_results
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/reader_engine_results.cpp ${CMAKE_CURRENT_LIST_DIR}/engine_frames.cpp
                      ${CMAKE_SOURCE_DIR}/tests/reader_engine/frame_generator.cpp
                      ${CMAKE_SOURCE_DIR}/tests/reader_engine/pgm_frames.cpp
                      ${CMAKE_SOURCE_DIR}/tests/reader_engine/engine_call_line.cpp
                      ${CMAKE_SOURCE_DIR}/tests/editor_decoder/shared_images.cpp
                      ${CMAKE_SOURCE_DIR}/tools/glyph/scan_image_file.cpp
              DEPENDS glyph_reader_engine glyph_editor_decoder glyph_symbol glyph_platform)
  target_include_directories(reader_engine_results PRIVATE ${CMAKE_SOURCE_DIR})
endif()
