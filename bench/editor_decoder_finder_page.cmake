# The editor's decoder beside zbar and zxing-cpp on pages full of finder patterns.
glyph_bench(bench_editor_decoder_finder_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_editor_decoder_finder_page.cpp
            ${CMAKE_CURRENT_LIST_DIR}/qr_peers.cpp
            DEPENDS glyph_editor_decoder PkgConfig::ZBAR PkgConfig::ZXING)
