vl_fuzz(fuzz_user_store_restore ${CMAKE_CURRENT_SOURCE_DIR}/user/store_restore.cpp vl_game)
