# The report module: the library the host loads.  Its own code lives in
# shell/, engine/ and layouts/; its forms, templates and bitmaps in resources/.
file(GLOB_RECURSE MODULE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/layouts/*.cpp)
embed_resources(MODULE_RESOURCES ${CMAKE_SOURCE_DIR}/resources module_resource_table)
if(NOT MODULE_SOURCES)
  return()
endif()
add_library(MNmDORVA SHARED ${MODULE_SOURCES} ${MODULE_RESOURCES})
target_include_directories(MNmDORVA PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(MNmDORVA PRIVATE morvex_platform)
set_target_properties(MNmDORVA PROPERTIES PREFIX "lib" CXX_VISIBILITY_PRESET hidden)
