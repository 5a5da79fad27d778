# The Internet connection page in a module host. The program runs its cases in copies of
# itself (own presets folder; a program name reporting Windows 98), all with the icmp.dll
# stand-in.
set(inet_test_dir ${CMAKE_CURRENT_SOURCE_DIR})
bv_add_test(inet_page_test
  SOURCES ${inet_test_dir}/inet_page_test.cpp ${inet_test_dir}/inet_mtu_test.cpp
    ${inet_test_dir}/inet_presets_test.cpp ${inet_test_dir}/inet_test.rc
  LIBS bv_modulehost bv_testsupport comctl32
  LABELS ui
  TIMEOUT 240
  DEPENDS Network icmp_standin
  ARGS --page
  ENVIRONMENT "BV_SYSTEM_DLLS=$<TARGET_FILE:icmp_standin>" "WINEDLLOVERRIDES=icmp=n,b")
target_include_directories(inet_page_test PRIVATE ${inet_test_dir} ${CMAKE_SOURCE_DIR}/modules/network/res
  ${CMAKE_SOURCE_DIR}/tests/standins/icmp)

bv_add_test(inet_mtu_search_test GTEST_MAIN
  SOURCES ${inet_test_dir}/inet_mtu_search_test.cpp ${CMAKE_SOURCE_DIR}/modules/network/src/MtuSearch.cpp
  LIBS bv_helpers
  LABELS unit
  TIMEOUT 120)
target_include_directories(inet_mtu_search_test PRIVATE ${CMAKE_SOURCE_DIR}/modules/network/src)

# inet_page_test runs the page cases; the other runs of the same program get entries of their own.
foreach(run mtu presets win98 deep)
  add_test(NAME inet_${run}_test COMMAND inet_page_test --${run})
  set_tests_properties(inet_${run}_test PROPERTIES TIMEOUT 240 LABELS ui ENVIRONMENT
    "BV_TEST_TIMEOUT=240;BV_STAGE_DIR=${BV_STAGE_DIR};BV_TEST_BIN_DIR=${BV_TEST_BIN_DIR};BV_SYSTEM_DLLS=$<TARGET_FILE:icmp_standin>;WINEDLLOVERRIDES=icmp=n,b")
endforeach()

# The same program without the stand-in: one real search of the loopback path.
add_test(NAME inet_realicmp_test COMMAND inet_page_test --real-icmp)
set_tests_properties(inet_realicmp_test PROPERTIES TIMEOUT 120 LABELS ui
  ENVIRONMENT "BV_TEST_TIMEOUT=120;BV_STAGE_DIR=${BV_STAGE_DIR};BV_TEST_BIN_DIR=${BV_TEST_BIN_DIR}")

# The module in the real main program, installed from the stage.
bv_add_test(inet_e2e_test GTEST_MAIN
  SOURCES ${inet_test_dir}/inet_e2e_test.cpp
  LIBS bv_testsupport advapi32 user32
  LABELS e2e
  TIMEOUT 120
  ENVIRONMENT BV_INSTALL_STAGE=1
  DEPENDS Brisvane Network)

bv_add_test(inet_preset_names_test GTEST_MAIN
  SOURCES ${inet_test_dir}/inet_preset_names_test.cpp ${CMAKE_SOURCE_DIR}/modules/network/src/PresetFiles.cpp
  LIBS bv_names appfw_handles
  LABELS unit
  TIMEOUT 120)
target_include_directories(inet_preset_names_test PRIVATE ${CMAKE_SOURCE_DIR}/modules/network/src ${CMAKE_SOURCE_DIR}/framework/include)
