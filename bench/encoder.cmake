# The symbol encoder beside libqrencode on a fixed corpus.
if(TARGET glyph_symbol AND TARGET glyph_platform)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QRENCODE IMPORTED_TARGET libqrencode)
  if(QRENCODE_FOUND)
    glyph_bench(bench_encoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_encoder.cpp
                DEPENDS glyph_symbol glyph_platform PkgConfig::QRENCODE)
  endif()
endif()
