# The editor's decoder beside zbar and zxing-cpp on the shared test images.
if(TARGET glyph_editor_decoder AND TARGET glyph_platform)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZBAR IMPORTED_TARGET zbar)
  pkg_check_modules(ZXING IMPORTED_TARGET zxing)
  if(ZBAR_FOUND AND ZXING_FOUND)
    glyph_bench(bench_editor_decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_editor_decoder.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qr_peers.cpp ${CMAKE_SOURCE_DIR}/tests/editor_decoder/shared_images.cpp
                DEPENDS glyph_editor_decoder glyph_platform PkgConfig::ZBAR PkgConfig::ZXING)
  endif()
endif()
