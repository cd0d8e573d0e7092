# The editor's decoder beside zbar and zxing-cpp on pages full of finder patterns.
glyph_bench(bench_editor_decoder_finder_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_editor_decoder_finder_page.cpp
            DEPENDS glyph_editor_decoder glyph_qr_peers)
