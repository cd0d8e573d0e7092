# The reader's frame size (TAGSPRITE_FRAME_SIZE): the photos through the camera path at 160 x 120
# and at 320 x 240, the engine beside zbar.
if(TARGET glyph_reader_shell AND TARGET glyph_camera_common AND TARGET glyph_editor_decoder)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZBAR IMPORTED_TARGET zbar)
  pkg_check_modules(ZXING IMPORTED_TARGET zxing)
  if(ZBAR_FOUND AND ZXING_FOUND)
    glyph_bench(bench_reader_frame_size SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reader_frame_size.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qr_peers.cpp ${CMAKE_SOURCE_DIR}/tests/editor_decoder/shared_images.cpp
                DEPENDS glyph_reader_shell glyph_camera_common glyph_reader_engine glyph_platform PkgConfig::ZBAR
                        PkgConfig::ZXING)
    target_include_directories(bench_reader_frame_size PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
endif()
