# The symbol encoder beside libqrencode on a fixed corpus.
glyph_bench(bench_encoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_encoder.cpp
            DEPENDS glyph_symbol glyph_platform PkgConfig::QRENCODE)
