# The printed layouts and their base form, linked in with the rest of the
# module's units; the session tests start the module against a demo store.
target_link_libraries(${test_program} PRIVATE mnmdorva_module mnmdorva_host morvex_appserver PkgConfig::SQLITE3)
add_dependencies(${test_program} MNmDorvaServer MSdError MSdParams)
