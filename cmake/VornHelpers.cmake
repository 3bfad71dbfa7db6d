# Project-wide CMake helpers: GoogleTest for both targets, one-line test executables,
# fuzz targets and the stage folder of the Windows deliverables.

set(VORN_STAGE_DIR ${CMAKE_BINARY_DIR}/stage CACHE PATH "Install folder laid out by the build")

# GoogleTest from Debian's source package, built with this target's compiler and flags.
macro(vorn_add_googletest)
  set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endmacro()

# vorn_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI] [NO_MAIN])
# One test executable is one ctest entry; on win32 ctest runs it through Wine.
# GUI marks tests that create windows: they run one at a time.
function(vorn_add_test name)
  cmake_parse_arguments(T "GUI;NO_MAIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${T_LIBS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_GUI)
    # Window tests share one X display and its focus: never two at once.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x_display)
  endif()
endfunction()

# vorn_add_fuzz_target(NAME SOURCES ... LIBS ... [CORPUS dir] [SECONDS n])
# Built only in the fuzz preset; the test runs the fuzzer for a bounded time over its corpus
# (regression inputs first, so every kept crash input is replayed on each run).
function(vorn_add_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT VORN_FUZZ)
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  file(MAKE_DIRECTORY ${work})
  set(dirs ${work})
  if(F_CORPUS)
    list(APPEND dirs ${F_CORPUS})
  endif()
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${dirs})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# vorn_stage(target [SUBDIR dir]): copy a built Windows deliverable into the stage folder.
function(vorn_stage target)
  cmake_parse_arguments(S "" "SUBDIR" "" ${ARGN})
  set(dest ${VORN_STAGE_DIR})
  if(S_SUBDIR)
    set(dest ${VORN_STAGE_DIR}/${S_SUBDIR})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${dest}/
    VERBATIM)
endfunction()
