# The Internet Explorer settings page: what the page needs, and its test.
target_link_libraries(Network PRIVATE bv_regctrl bv_helpers bv_label wininet ole32 uuid comdlg32)
