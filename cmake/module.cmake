# The report module: the library the host loads.  Its own code lives in
# entry/ (the entry unit), shell/, engine/ and layouts/; its forms,
# templates and bitmaps in resources/.  The units are built once as an
# object library, which the module library is made of and which the unit
# tests link directly.
file(GLOB_RECURSE MODULE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/entry/*.cpp
  ${CMAKE_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/layouts/*.cpp)
foreach(unit entry/MNmDORVA shell/UPARAREP engine/UMNmRTiCo engine/DMNmRTiCo layouts/UGNREP50
             layouts/RNmDORVA layouts/RNmRTiCo layouts/RNmRTCRE)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${unit}.cpp)
    message(FATAL_ERROR "The module cannot be built: its unit ${unit}.cpp is missing")
  endif()
endforeach()
embed_resources(MODULE_RESOURCES ${CMAKE_SOURCE_DIR}/resources module_resource_table)
add_library(mnmdorva_module OBJECT ${MODULE_SOURCES} ${MODULE_RESOURCES})
target_include_directories(mnmdorva_module PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(mnmdorva_module PUBLIC morvex_platform)
set_target_properties(mnmdorva_module PROPERTIES CXX_VISIBILITY_PRESET hidden)

add_library(MNmDORVA SHARED $<TARGET_OBJECTS:mnmdorva_module>)
target_link_libraries(MNmDORVA PRIVATE morvex_platform)
