# The content parsers of the reader's messaging, contact and structured-append actions.
glyph_fuzzer(fuzz_reader_actions SOURCES ${CMAKE_CURRENT_LIST_DIR}/reader_actions_fuzzer.cpp DEPENDS glyph_reader)
