# The module's base units, linked in directly so that their routines can be
# tested one by one, on a form logged in to a generated store.
target_link_libraries(${test_program} PRIVATE mnmdorva_module morvex_appserver PkgConfig::SQLITE3)
add_dependencies(${test_program} MNmDorvaServer MSdError MSdParams)
