if(GLYPH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GLYPH_FUZZ)
  # Coverage feedback for the libraries under test; the fuzzer programs add the libFuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
