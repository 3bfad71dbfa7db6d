# Generates the UTF-16 help page template that Help.rc embeds as resource 10003.
set(TXPG_HELP_TEMPLATE_DIR ${CMAKE_CURRENT_BINARY_DIR}/help_template)
set(TXPG_HELP_TEMPLATE ${TXPG_HELP_TEMPLATE_DIR}/HelpTemplate.utf16)
add_custom_command(OUTPUT ${TXPG_HELP_TEMPLATE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TXPG_HELP_TEMPLATE_DIR}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/resources/make_help_template.py
          ${CMAKE_CURRENT_SOURCE_DIR}/resources/HelpTemplate.html ${TXPG_HELP_TEMPLATE}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/make_help_template.py
          ${CMAKE_CURRENT_SOURCE_DIR}/resources/HelpTemplate.html
  VERBATIM)
list(APPEND TXPG_GENERATED ${TXPG_HELP_TEMPLATE})
list(APPEND TXPG_RC_INCLUDE_DIRS ${TXPG_HELP_TEMPLATE_DIR})
