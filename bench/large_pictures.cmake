# Large photographs through glyph decode, peak memory and time beside zbarimg.
glyph_bench(bench_large_pictures SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_large_pictures.cpp
            DEPENDS glyph_editor_decoder_test_support glyph_hostile_images)
target_compile_definitions(bench_large_pictures PRIVATE GLYPH_PROGRAM="$<TARGET_FILE:glyph>")
add_dependencies(bench_large_pictures glyph)
