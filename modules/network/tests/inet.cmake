# The Internet connection page: what the module links for it, and its tests.
target_link_libraries(Network PRIVATE bv_regctrl bv_label ws2_32 comctl32)

# The page in a module host. The program runs its cases in copies of itself (own
# presets folder; a program name reporting Windows 98), all with the icmp.dll stand-in.
set(inet_test_dir ${CMAKE_CURRENT_SOURCE_DIR})
bv_add_test(inet_page_test
  SOURCES ${inet_test_dir}/inet_page_test.cpp ${inet_test_dir}/inet_test.rc
  LIBS bv_modulehost bv_testsupport comctl32
  LABELS ui
  TIMEOUT 240
  DEPENDS Network icmp_standin
  ENVIRONMENT "BV_SYSTEM_DLLS=$<TARGET_FILE:icmp_standin>" "WINEDLLOVERRIDES=icmp=n,b")
target_include_directories(inet_page_test PRIVATE ${inet_test_dir} ${CMAKE_SOURCE_DIR}/modules/network/res
  ${CMAKE_SOURCE_DIR}/tests/standins/icmp)
