# Generates the UTF-16 help page template that Help.rc embeds as resource 10003.
set(help_template_source ${CMAKE_CURRENT_LIST_DIR}/HelpTemplate.html)
set(help_template_script ${CMAKE_CURRENT_LIST_DIR}/make_help_template.py)
set(help_template_dir ${CMAKE_CURRENT_BINARY_DIR}/help_template)
set(help_template_output ${help_template_dir}/HelpTemplate.utf16)

add_custom_command(
  OUTPUT ${help_template_output}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${help_template_dir}
  COMMAND ${Python3_EXECUTABLE} ${help_template_script} ${help_template_source} ${help_template_output}
  DEPENDS ${help_template_source} ${help_template_script}
  COMMENT "Generating the help page template"
  VERBATIM)
add_custom_target(vorn_help_template DEPENDS ${help_template_output})

# The resource compiler finds the generated file through the include path.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Help.rc PROPERTIES
  INCLUDE_DIRECTORIES ${help_template_dir}
  OBJECT_DEPENDS ${help_template_output})
