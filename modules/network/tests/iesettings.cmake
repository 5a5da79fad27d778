# The Internet Explorer settings page in a module host, with a stand-in URL history.
bv_add_test(network_iesettings_test GTEST_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/iesettings_test.cpp ${CMAKE_CURRENT_LIST_DIR}/iesettings_test.rc
  LIBS bv_modulehost bv_helpers wininet
  LABELS ui TIMEOUT 120
  DEPENDS Network urlhistory_standin
  ENVIRONMENT "BV_SYSTEM_DLLS=$<TARGET_FILE:urlhistory_standin>")
target_include_directories(network_iesettings_test PRIVATE
  ${CMAKE_SOURCE_DIR}/modules/network/res ${CMAKE_SOURCE_DIR}/shell/res
  ${CMAKE_SOURCE_DIR}/tests/standins/urlhistory)
