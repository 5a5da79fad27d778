# The optimized-shortcut page in a module host.
bv_add_test(ramward_shortcut_test SOURCES shortcut_page_test.cpp
  LIBS bv_modulehost bv_olemain shell32 ole32 uuid
  LABELS ui TIMEOUT 120
  DEPENDS Ramward)

# The shortcut made by the page in the real main program, started through the shell.
bv_add_test(ramward_shortcut_e2e_test SOURCES shortcut_e2e_test.cpp
  LIBS bv_testsupport bv_olemain bv_recoverylog shell32 ole32 uuid
  LABELS e2e TIMEOUT 180
  ENVIRONMENT BV_INSTALL_STAGE=1
  DEPENDS Brisvane Ramward Ramsweep ramsweep_marker)
target_include_directories(ramward_shortcut_e2e_test PRIVATE ${CMAKE_SOURCE_DIR}/framework/include)
