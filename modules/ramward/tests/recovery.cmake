# The recovery settings page: the tray program's settings and the Run value.
bv_add_test(ramward_recovery_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/recovery_test.cpp
  LIBS ramward_testsupport
  LABELS ui TIMEOUT 180
  ENVIRONMENT BV_INSTALL_STAGE=1
  DEPENDS Ramward Ramsweep)
