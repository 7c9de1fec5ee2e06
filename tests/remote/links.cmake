# The connection tests load the real server library by its registered path.
target_link_libraries(test_remote PRIVATE morvex_appserver)
add_dependencies(test_remote MNmDorvaServer)
