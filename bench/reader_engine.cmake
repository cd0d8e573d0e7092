# The reader's engine beside zbar and zxing-cpp on the same 160 x 120 camera frames.
if(TARGET glyph_reader_engine AND TARGET glyph_editor_decoder)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZBAR IMPORTED_TARGET zbar)
  pkg_check_modules(ZXING IMPORTED_TARGET zxing)
  if(ZBAR_FOUND AND ZXING_FOUND)
    # The frames are read as `glyph scan` reads them.
    glyph_bench(bench_reader_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_reader_engine.cpp
                ${CMAKE_CURRENT_LIST_DIR}/engine_frames.cpp
                ${CMAKE_SOURCE_DIR}/tools/glyph/scan_image_file.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qr_peers.cpp ${CMAKE_SOURCE_DIR}/tests/editor_decoder/shared_images.cpp
                ${CMAKE_SOURCE_DIR}/tests/reader_engine/frame_generator.cpp
                DEPENDS glyph_reader_engine glyph_editor_decoder glyph_symbol glyph_platform PkgConfig::ZBAR
                        PkgConfig::ZXING)
    target_include_directories(bench_reader_engine PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
endif()
