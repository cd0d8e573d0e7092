# The reader's frame size (TAGSPRITE_FRAME_SIZE): the photos through the camera path at 160 x 120
# and at 320 x 240, the engine beside zbar.
glyph_bench(bench_reader_frame_size SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reader_frame_size.cpp
            DEPENDS glyph_reader_shell glyph_camera_common glyph_reader_engine glyph_reader_text_conversion
                    glyph_editor_decoder_test_support
                    glyph_platform glyph_qr_peers)
