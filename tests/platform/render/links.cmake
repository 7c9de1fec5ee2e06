target_link_libraries(${test_program} PRIVATE PkgConfig::PANGOCAIRO)
