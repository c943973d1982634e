vl_fuzz(fuzz_net_zip_reader ${CMAKE_CURRENT_SOURCE_DIR}/net/zip_reader.cpp vl_engine)
vl_fuzz(fuzz_net_answers ${CMAKE_CURRENT_SOURCE_DIR}/net/answers.cpp vl_game)
