# The connection tests load the real server library by its registered path.
target_link_libraries(test_remote_conn PRIVATE morvex_appserver)
add_dependencies(test_remote_conn MNmDorvaServer)
