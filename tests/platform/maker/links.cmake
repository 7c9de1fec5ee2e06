# The statements are also run, on an SQLite database made in the test.
target_link_libraries(${test_program} PRIVATE PkgConfig::SQLITE3)
