vl_fuzz(fuzz_model_files ${CMAKE_CURRENT_SOURCE_DIR}/model/model_files.cpp vl_model)
