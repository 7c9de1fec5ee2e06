# The helper libraries are loaded by name at run time, as the module loads
# them: they must be built beside the platform library before these tests
# run.  The error display is shown over the visual layer's test form.
target_sources(${test_program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/vcl/vcl_fixture.cpp)
add_dependencies(${test_program} MSdParams MSdError)
