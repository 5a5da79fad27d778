# The optimized-shortcut page: what it links, and its tests.
target_link_libraries(Ramward PRIVATE shlwapi ole32 uuid shell32 comdlg32)

bv_add_test(ramward_shortcut_test SOURCES shortcut_page_test.cpp
  LIBS bv_modulehost shell32 ole32 uuid
  LABELS ui TIMEOUT 120
  DEPENDS Ramward)
