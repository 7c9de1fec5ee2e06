# The error-display library is loaded by name at run time: it must be built
# beside the platform library before these tests run.
add_dependencies(test_vcl MSdError)
