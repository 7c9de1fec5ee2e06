# The statements are also run, on an SQLite database made in the test.
target_link_libraries(test_maker PRIVATE PkgConfig::SQLITE3)
