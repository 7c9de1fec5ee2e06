# The integration tests load the real module library with dlopen, as the
# host does, against stores made by the application server's administration.
target_link_libraries(test_integration PRIVATE morvex_appserver)
target_include_directories(test_integration PRIVATE ${CMAKE_SOURCE_DIR}/host)
target_sources(test_integration PRIVATE ${CMAKE_SOURCE_DIR}/host/module_library.cpp)
add_dependencies(test_integration MNmDORVA MNmDorvaServer MSdError MSdParams)
