# The host's tests link its library and run the built program, with the
# module and its libraries beside it.
target_link_libraries(test_host PRIVATE mnmdorva_host)
add_dependencies(test_host mnmdorva MNmDORVA MNmDorvaServer MSdError MSdParams)
