# Included by the grid library's CMakeLists: writes the two palette-button icons of the colour
# dialog at build time and lets the resource script Colour.rc find them.
set(colour_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/colour-icons)
set(colour_icons ${colour_icon_dir}/LoadPalette.ico ${colour_icon_dir}/SavePalette.ico)
add_custom_command(OUTPUT ${colour_icons}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/make_palette_icons.py ${colour_icon_dir}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_palette_icons.py
  COMMENT "Writing the palette icons"
  VERBATIM)
# The custom target puts the rule in the build; the object dependency orders it before windres.
add_custom_target(vorn_colour_icons ALL DEPENDS ${colour_icons})
set(colour_rc ${CMAKE_CURRENT_LIST_DIR}/../resources/Colour.rc)
get_filename_component(colour_rc ${colour_rc} ABSOLUTE)
set_property(SOURCE ${colour_rc} APPEND PROPERTY OBJECT_DEPENDS ${colour_icons})
set_property(SOURCE ${colour_rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${colour_icon_dir})
