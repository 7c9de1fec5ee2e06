# The connection tests load the real server library by its registered path.
target_link_libraries(${test_program} PRIVATE morvex_appserver)
add_dependencies(${test_program} MNmDorvaServer)
