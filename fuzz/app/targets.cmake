vl_fuzz(fuzz_app_configuration ${CMAKE_CURRENT_SOURCE_DIR}/app/configuration.cpp vl_game)
vl_fuzz(fuzz_app_resource_versions ${CMAKE_CURRENT_SOURCE_DIR}/app/resource_versions.cpp vl_game)
