# Where the reader's engine loses the frames it misses, stage by stage, on generated frames with
# known geometry and on the shared frame sets.
glyph_bench(bench_reader_engine_diagnosis
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reader_engine_diagnosis.cpp
            DEPENDS glyph_reader_engine glyph_scan_input glyph_reader_engine_test_support
                    glyph_editor_decoder_test_support glyph_engine_frames glyph_platform)
