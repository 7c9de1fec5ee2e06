# The host tests link the host's library and run the built host program as
# a person would, on stores made by the application server's administration.
target_link_libraries(test_host PRIVATE mnmdorva_host morvex_appserver)
add_dependencies(test_host mnmdorva MNmDORVA MNmDorvaServer MSdError MSdParams)
target_compile_definitions(test_host PRIVATE MNMDORVA_VERSION="${PROJECT_VERSION}")
