# The memory status page and the module's entry points.
# The module's test support: the installed module in a test host, the real tray program.
add_library(ramward_testsupport STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/ramward_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/installed_main.cpp)
target_include_directories(ramward_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_SOURCE_DIR}/../res)
target_link_libraries(ramward_testsupport PUBLIC bv_modulehost bv_recoverylog bv_names gmock comctl32)

# Runs from the installed tree (see installed_main.cpp), so it needs it installed.
bv_add_test(ramward_memstat_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/memstat_test.cpp
  LIBS ramward_testsupport bv_chart
  LABELS ui TIMEOUT 180
  ENVIRONMENT BV_INSTALL_STAGE=1
  DEPENDS Ramward Ramsweep ramsweep_marker)

# The real main program loading the module, with the real tray program.
bv_add_test(ramward_e2e_test GTEST_MAIN
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ramward_e2e_test.cpp
  LIBS bv_testsupport bv_recoverylog bv_names user32 comctl32
  LABELS e2e TIMEOUT 240
  ENVIRONMENT BV_INSTALL_STAGE=1
  DEPENDS Brisvane Ramward Ramsweep)
target_include_directories(ramward_e2e_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../res)
