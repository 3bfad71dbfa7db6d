# Builds the column-resize cursor from its generator; Grid.rc includes it by name.
set(TXPG_CURSOR ${CMAKE_CURRENT_BINARY_DIR}/resources/ResizeColumn.cur)
add_custom_command(OUTPUT ${TXPG_CURSOR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/resources
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/resources/make_resize_cursor.py ${TXPG_CURSOR}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/make_resize_cursor.py
  VERBATIM)
list(APPEND TXPG_GENERATED ${TXPG_CURSOR})
list(APPEND TXPG_RC_INCLUDE_DIRS ${CMAKE_CURRENT_BINARY_DIR}/resources)
