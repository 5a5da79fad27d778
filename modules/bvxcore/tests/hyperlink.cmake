# The hyperlink control on its own, built from the module's source.
bv_add_test(bvxcore_hyperlink_test GTEST_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hyperlink_test.cpp ${CMAKE_CURRENT_LIST_DIR}/hyperlink_test.rc
          ${CMAKE_CURRENT_LIST_DIR}/../src/VEK_Hyperlink.cpp
  LIBS bv_controls_testui comctl32 shell32
  LABELS ui
  TIMEOUT 120)
target_include_directories(bvxcore_hyperlink_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/../src ${CMAKE_SOURCE_DIR}/controls/tests)
