# A desktop webcam's clips through the camera library's scaling: the engine on the preview, with
# and without the full-size attempt, beside zbar and zxing-cpp on the full-size frames.
glyph_bench(bench_webcam_reading SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_webcam_reading.cpp
            ${CMAKE_CURRENT_LIST_DIR}/webcam_clips.cpp ${CMAKE_CURRENT_LIST_DIR}/webcam_pictures.cpp
            ${CMAKE_CURRENT_LIST_DIR}/webcam_camera_path.cpp
            DEPENDS glyph_camera_common glyph_camera_host glyph_reader_engine glyph_reader_text_conversion
                    glyph_engine_frames glyph_platform glyph_qr_peers PkgConfig::QRENCODE)
