# Fuzz targets, one program per input language, built with clang's
# libFuzzer when MORVEX_FUZZ is on (scripts/fuzz.sh builds and runs them).
# Each corpus/<target>/ holds the small seed inputs it starts from.
set(MORVEX_FUZZ_TARGETS separar_parametros comma_text filter resource_reader dates_numbers qbe_conditions
    figure_parser lighter_statements)
foreach(target IN LISTS MORVEX_FUZZ_TARGETS)
  add_executable(fuzz_${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp)
  target_include_directories(fuzz_${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(fuzz_${target} PRIVATE morvex_platform)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
# The tokeniser lives in the module's entry unit.
target_link_libraries(fuzz_separar_parametros PRIVATE mnmdorva_module)
# The lighter statements live in the application server.
target_link_libraries(fuzz_lighter_statements PRIVATE morvex_appserver)
list(TRANSFORM MORVEX_FUZZ_TARGETS PREPEND fuzz_ OUTPUT_VARIABLE fuzz_programs)
add_custom_target(fuzz_all DEPENDS ${fuzz_programs})
