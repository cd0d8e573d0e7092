# The reader's engine and the earlier reader's engine beside zbar and zxing-cpp on the same
# 160 x 120 camera frames, read as `glyph scan` reads them.
glyph_bench(bench_reader_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reader_engine.cpp
            ${CMAKE_CURRENT_LIST_DIR}/card_code_rows.cpp
            DEPENDS glyph_reader_engine glyph_reader_lite_engine glyph_reader_text_conversion glyph_scan_input
                    glyph_engine_frames glyph_platform glyph_qr_peers glyph_card_code)
