# The ping page: real ICMP to 127.0.0.1, a stand-in icmp.dll for answers Wine cannot
# script, and the offline cases inside run_in_netns's network namespace.
set(ping_common netstat_test_support.cpp ping_test_support.cpp host_bitmaps.rc)
set(ping_includes ${CMAKE_CURRENT_SOURCE_DIR}/../src ${CMAKE_CURRENT_SOURCE_DIR}/../res
    ${CMAKE_SOURCE_DIR}/shell/res)

bv_add_test(ping_page_test GTEST_MAIN
  SOURCES ping_page_test.cpp ${ping_common}
  LIBS bv_modulehost bv_chart iphlpapi ws2_32 wininet LABELS ui TIMEOUT 120 DEPENDS Network)
target_include_directories(ping_page_test PRIVATE ${ping_includes})

bv_add_test(ping_standin_test GTEST_MAIN
  SOURCES ping_standin_test.cpp ${ping_common}
  LIBS bv_modulehost bv_chart iphlpapi ws2_32 wininet LABELS ui TIMEOUT 120
  DEPENDS Network icmp_standin
  ENVIRONMENT "BV_SYSTEM_DLLS=$<TARGET_FILE:icmp_standin>" "WINEDLLOVERRIDES=icmp=n,b")
target_include_directories(ping_standin_test PRIVATE ${ping_includes} ${CMAKE_SOURCE_DIR}/tests/standins/icmp)

add_executable(ping_offline_test ping_offline_test.cpp ${ping_common})
set_target_properties(ping_offline_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BV_TEST_BIN_DIR})
target_link_libraries(ping_offline_test PRIVATE gmock_main bv_modulehost bv_chart iphlpapi ws2_32 wininet)
target_include_directories(ping_offline_test PRIVATE ${ping_includes})
add_dependencies(ping_offline_test Network)
add_test(NAME ping_offline_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_in_netns ${CMAKE_SOURCE_DIR}/scripts/lib/wine-test
          $<TARGET_FILE:ping_offline_test>)
set_tests_properties(ping_offline_test PROPERTIES TIMEOUT 120 LABELS ui SKIP_RETURN_CODE 77
  ENVIRONMENT "BV_TEST_TIMEOUT=120;BV_STAGE_DIR=${BV_STAGE_DIR};BV_TEST_BIN_DIR=${BV_TEST_BIN_DIR}")
