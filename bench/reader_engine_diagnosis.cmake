# Where the reader's engine loses the frames it misses, stage by stage, on generated frames with
# known geometry and on the shared frame sets.
if(TARGET glyph_reader_engine AND TARGET glyph_editor_decoder)
  glyph_bench(bench_reader_engine_diagnosis
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reader_engine_diagnosis.cpp
                      ${CMAKE_SOURCE_DIR}/tests/reader_engine/frame_generator.cpp
                      ${CMAKE_SOURCE_DIR}/tests/editor_decoder/shared_images.cpp
                      ${CMAKE_SOURCE_DIR}/tools/glyph/scan_image_file.cpp
                      ${CMAKE_SOURCE_DIR}/tools/glyph/image_signature.cpp
              DEPENDS glyph_reader_engine glyph_editor_decoder glyph_symbol glyph_platform)
  target_include_directories(bench_reader_engine_diagnosis PRIVATE ${CMAKE_SOURCE_DIR})
endif()
