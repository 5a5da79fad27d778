# Build helpers shared by every deliverable and test.

# The installed layout, staged inside the build folder.
set(BV_STAGE_DIR ${CMAKE_BINARY_DIR}/stage CACHE PATH "Staged install tree")
set(BV_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/testbin)

# Debug information of the staged binaries: the stage's layout with each file in the
# .debug folder beside where its binary goes (where gdb and winedbg look for the file a
# debug link names), so laying this tree over an installed copy brings the names back.
set(BV_DEBUG_DIR ${CMAKE_BINARY_DIR}/debug CACHE PATH "Debug files of the staged binaries")
# winedbg (Wine 8) reads DWARF 4 but names nothing from DWARF 5, gcc's default.
add_compile_options($<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<CONFIG:Debug,RelWithDebInfo>>:-gdwarf-4>)

# bv_split_debug(target debugdir): after each link the binary loses its debug sections,
# which the loader would map, to debugdir/.debug/<name>.debug, and gets a debug link to it.
function(bv_split_debug target debugdir)
  set(file ${debugdir}/.debug/$<TARGET_FILE_NAME:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${debugdir}/.debug
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${file}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${file} $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# bv_stage(target [subdir]): put the target's binary at its place in the installed layout,
# without its debug information (kept in BV_DEBUG_DIR).
function(bv_stage target)
  set(dest ${BV_STAGE_DIR})
  set(debug ${BV_DEBUG_DIR})
  if(ARGC GREATER 1)
    set(dest ${BV_STAGE_DIR}/${ARGV1})
    set(debug ${BV_DEBUG_DIR}/${ARGV1})
  endif()
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${dest}
    LIBRARY_OUTPUT_DIRECTORY ${dest})
  bv_split_debug(${target} ${debug})
endfunction()

# bv_module(name [TASK_MODULE] SOURCES ... [LIBS ...] [STAGE_DIR dir]): a module
# library with no "lib" prefix, staged into modules\ (or STAGE_DIR). TASK_MODULE adds
# the .def file that exports the four entry points by their exact names, the page base
# class and the shared names.
function(bv_module name)
  cmake_parse_arguments(M "TASK_MODULE" "STAGE_DIR" "SOURCES;LIBS" ${ARGN})
  if(M_TASK_MODULE)
    list(APPEND M_SOURCES ${BV_TASK_MODULE_DEF})
    list(APPEND M_LIBS bv_taskpage bv_names)
  endif()
  add_library(${name} SHARED ${M_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".dll")
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  if(M_STAGE_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${M_STAGE_DIR})
  else()
    bv_stage(${name} modules)
  endif()
endfunction()

# bv_add_test(name SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s]
#             [ENVIRONMENT VAR=value ...] [DEPENDS target ...] [ARGS ...])
# One test executable, one CTest entry, run under Wine in a private prefix and display.
# Environment understood by the runner (scripts/lib/wine-test):
#   BV_SYSTEM_DLLS=a.dll;b.dll  copied into the prefix's system directory first
#   WINEDLLOVERRIDES=...         passed to Wine as usual
function(bv_add_test name)
  cmake_parse_arguments(T "GTEST_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT;DEPENDS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BV_TEST_BIN_DIR})
  if(T_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE gmock_main ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE gmock ${T_LIBS})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "BV_TEST_TIMEOUT=${T_TIMEOUT};BV_STAGE_DIR=${BV_STAGE_DIR};BV_TEST_BIN_DIR=${BV_TEST_BIN_DIR};${T_ENVIRONMENT}")
endfunction()

# Every cross-built test runs under Wine through this runner.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/lib/wine-test)
