# Included by the grid library's CMakeLists: writes the two palette-button icons of the colour
# dialog at build time into a folder the resource scripts include from.
set(colour_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/colour-icons)
set(colour_icons ${colour_icon_dir}/LoadPalette.ico ${colour_icon_dir}/SavePalette.ico)
add_custom_command(OUTPUT ${colour_icons}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/make_palette_icons.py ${colour_icon_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_palette_icons.py
  COMMENT "Writing the palette icons"
  VERBATIM)
list(APPEND TXPG_GENERATED ${colour_icons})
list(APPEND TXPG_RC_INCLUDE_DIRS ${colour_icon_dir})
