# The network statistic page: its traffic arithmetic and texts on their own, the page
# in the staged module against Wine's IP Helper, and the page in a network namespace
# of its own whose default route and interfaces the test changes.
set(netsrc ${CMAKE_CURRENT_SOURCE_DIR}/../src)
bv_add_test(netstat_unit_test GTEST_MAIN
  SOURCES netstat_unit_test.cpp ${netsrc}/NetStatTraffic.cpp ${netsrc}/NetStatText.cpp
  LIBS iphlpapi ws2_32 wininet LABELS unit TIMEOUT 120)
target_include_directories(netstat_unit_test PRIVATE ${netsrc})

set(netstat_page_sources netstat_page_test.cpp netstat_test_support.cpp host_bitmaps.rc)
bv_add_test(netstat_page_test GTEST_MAIN
  SOURCES ${netstat_page_sources}
  LIBS bv_modulehost bv_chart iphlpapi ws2_32 wininet LABELS ui TIMEOUT 120 DEPENDS Network)
target_include_directories(netstat_page_test PRIVATE ${netsrc} ../res ${CMAKE_SOURCE_DIR}/shell/res)

# Offline: run inside "unshare -n" (needs root, as CI has), set up by run_in_netns.
add_executable(netstat_offline_test netstat_offline_test.cpp netstat_test_support.cpp host_bitmaps.rc)
set_target_properties(netstat_offline_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BV_TEST_BIN_DIR})
target_link_libraries(netstat_offline_test PRIVATE gmock_main bv_modulehost bv_chart iphlpapi ws2_32 wininet)
target_include_directories(netstat_offline_test PRIVATE ${netsrc} ../res ${CMAKE_SOURCE_DIR}/shell/res)
add_dependencies(netstat_offline_test Network)
add_test(NAME netstat_offline_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_in_netns ${CMAKE_SOURCE_DIR}/scripts/lib/wine-test
          $<TARGET_FILE:netstat_offline_test>)
set_tests_properties(netstat_offline_test PROPERTIES TIMEOUT 120 LABELS ui SKIP_RETURN_CODE 77
  ENVIRONMENT "BV_TEST_TIMEOUT=120;BV_STAGE_DIR=${BV_STAGE_DIR};BV_TEST_BIN_DIR=${BV_TEST_BIN_DIR}")
