# What the editor's decoder makes of a set of inputs, line by line, for comparing two builds.
add_executable(editor_decoder_results ${CMAKE_CURRENT_LIST_DIR}/editor_decoder_results.cpp)
target_link_libraries(editor_decoder_results PRIVATE glyph_editor_decoder_files)
glyph_warnings(editor_decoder_results)
