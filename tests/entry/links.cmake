# The entry unit, linked in directly with the rest of the module's units.
target_link_libraries(${test_program} PRIVATE mnmdorva_module)
