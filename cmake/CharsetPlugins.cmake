# The reader looks for its charset plug-in files beside the running program: glyph_charset_plugins(target)
# copies them next to the target's executable after every build.
function(glyph_charset_plugins target)
  add_dependencies(${target} charset_plugins)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GLYPH_CHARSET_PLUGINS} $<TARGET_FILE_DIR:${target}>)
endfunction()
