# The module's own units, linked in directly so that their routines can be
# tested one by one (the integration tests load the real library instead).
target_link_libraries(${test_program} PRIVATE mnmdorva_module mnmdorva_host morvex_appserver PkgConfig::SQLITE3)
add_dependencies(${test_program} MNmDorvaServer MSdError MSdParams)
