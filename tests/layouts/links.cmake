# The module's units linked in directly, with the application server for the
# session fixture's store and the helper libraries it loads.
target_link_libraries(test_layouts PRIVATE mnmdorva_module morvex_appserver PkgConfig::SQLITE3)
add_dependencies(test_layouts MNmDorvaServer MSdError MSdParams)
