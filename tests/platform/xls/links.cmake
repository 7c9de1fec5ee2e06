target_link_libraries(${test_program} PRIVATE nlohmann_json::nlohmann_json)
