# The integration tests load the real module library with dlopen, as the
# host does, against stores made by the application server's administration;
# they make their requests through the host's library, as `run` does.
target_link_libraries(${test_program} PRIVATE mnmdorva_host morvex_appserver)
add_dependencies(${test_program} mnmdorva MNmDORVA MNmDorvaServer MSdError MSdParams)
