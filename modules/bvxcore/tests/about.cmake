# The About page in the module host: the staged BVXCore.dll, the stand-in mapi32.dll as
# the system's (native only, so taking it away leaves no mapi32 at all), and the main
# program's cursor and section bitmap in the test program's own resources.
bv_add_test(bvxcore_about_test GTEST_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/about_test.cpp ${CMAKE_CURRENT_LIST_DIR}/about_test_host.rc
  LIBS bv_modulehost bv_controls_testui
  LABELS ui
  TIMEOUT 180
  DEPENDS BVXCore mapi_standin mapi_standin_nosend
  ENVIRONMENT "BV_SYSTEM_DLLS=$<TARGET_FILE:mapi_standin>" "WINEDLLOVERRIDES=mapi32=n"
              "BV_MAPI_NOSEND_DLL=$<TARGET_FILE:mapi_standin_nosend>")
target_include_directories(bvxcore_about_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_SOURCE_DIR}/controls/tests ${CMAKE_SOURCE_DIR}/shell/res)
