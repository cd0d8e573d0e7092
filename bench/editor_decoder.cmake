# The editor's decoder beside zbar and zxing-cpp on the shared test images.
glyph_bench(bench_editor_decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_editor_decoder.cpp
            DEPENDS glyph_editor_decoder_files glyph_editor_decoder_test_support glyph_platform
                    glyph_qr_peers)
