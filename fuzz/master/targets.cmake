vl_fuzz(fuzz_master_file ${CMAKE_CURRENT_SOURCE_DIR}/master/master_file.cpp vl_game vl_master_seal)
