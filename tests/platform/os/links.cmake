# The test program loads libraries by name as the module does: the
# launch-parameter library, and two builds of one probe library, one beside
# the platform library and one in a folder of its own for the search path.
foreach(origin IN ITEMS beside search-path)
  add_library(os_probe_${origin} SHARED ${CMAKE_CURRENT_LIST_DIR}/probe/probe_library.c)
  target_compile_definitions(os_probe_${origin} PRIVATE PROBE_ORIGIN="${origin}")
  set_target_properties(os_probe_${origin} PROPERTIES OUTPUT_NAME MorvexOsProbe NO_SONAME ON)
endforeach()
set_target_properties(os_probe_search-path PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/os-probe)
add_dependencies(${test_program} os_probe_beside os_probe_search-path MSdParams)
