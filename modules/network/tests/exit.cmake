# The main program closed with echo calls out. One program, two runs: the stand-in
# icmp.dll holding its calls, and the system's ICMP inside run_in_netns's network
# namespace with its loopback set to ignore echo requests (a host that never answers).
bv_add_test(network_exit_e2e_test GTEST_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/exit_e2e_test.cpp
  LIBS bv_testsupport
  LABELS e2e
  TIMEOUT 120
  DEPENDS Brisvane Network icmp_standin
  ARGS --gtest_filter=EchoesAtExit.Held*
  ENVIRONMENT BV_INSTALL_STAGE=1 "BV_SYSTEM_DLLS=$<TARGET_FILE:icmp_standin>"
              "WINEDLLOVERRIDES=icmp=n,b")

add_test(NAME network_exit_netns_test
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_in_netns
          bash -c "sysctl -qw net.ipv4.icmp_echo_ignore_all=1 && exec \"$@\"" silent-loopback
          ${CMAKE_SOURCE_DIR}/scripts/lib/wine-test $<TARGET_FILE:network_exit_e2e_test>
          --gtest_filter=EchoesAtExit.System*)
set_tests_properties(network_exit_netns_test PROPERTIES TIMEOUT 120 LABELS e2e
  SKIP_RETURN_CODE 77
  ENVIRONMENT "BV_TEST_TIMEOUT=120;BV_STAGE_DIR=${BV_STAGE_DIR};BV_TEST_BIN_DIR=${BV_TEST_BIN_DIR};BV_INSTALL_STAGE=1")
