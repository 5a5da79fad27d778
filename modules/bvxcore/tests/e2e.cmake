# The staged main program with BVXCore.dll as its module, the stand-in mapi32.dll as the
# system's, and copies of it in the program's and the current folder that must not load.
bv_add_test(bvxcore_e2e_test GTEST_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e_test.cpp
  LIBS bv_testsupport
  LABELS e2e
  TIMEOUT 180
  DEPENDS Brisvane BVXCore mapi_standin
  ENVIRONMENT BV_INSTALL_STAGE=1 "BV_SYSTEM_DLLS=$<TARGET_FILE:mapi_standin>"
              "WINEDLLOVERRIDES=mapi32=n")
target_include_directories(bvxcore_e2e_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
