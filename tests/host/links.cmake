# The host tests run the built host program as a person would, on stores
# made by the application server's administration.
target_link_libraries(test_host PRIVATE morvex_appserver)
add_dependencies(test_host mnmdorva MNmDORVA MNmDorvaServer MSdError MSdParams)
