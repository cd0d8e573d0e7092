# What a desktop webcam sees: clips of our symbols and qrencode's at 5 to 60 % of the frame height
# in 640 x 480 and 1280 x 720 views, made and played through GStreamer, read by the reader's
# 160 x 120 path with and without the full-size search, beside zbar and zxing-cpp.
glyph_bench(bench_webcam SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_webcam.cpp
            DEPENDS glyph_camera_common glyph_camera_host glyph_reader_engine glyph_reader_text_conversion
                    glyph_reader_engine_test_support glyph_platform glyph_qr_peers PkgConfig::QRENCODE)
