# The host tests link the host's library and run the built host program as
# a person would, on stores made by the application server's administration.
target_link_libraries(${test_program} PRIVATE mnmdorva_host morvex_appserver)
add_dependencies(${test_program} mnmdorva MNmDORVA MNmDorvaServer MSdError MSdParams)
target_compile_definitions(${test_program} PRIVATE MNMDORVA_VERSION="${PROJECT_VERSION}")
