# What the reader's engine makes of camera frames, line by line, for comparing two builds.
glyph_bench(reader_engine_results SOURCES ${CMAKE_CURRENT_LIST_DIR}/reader_engine_results.cpp
            DEPENDS glyph_engine_frames glyph_reader_engine glyph_platform)
