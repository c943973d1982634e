vl_fuzz(fuzz_story_script ${CMAKE_CURRENT_SOURCE_DIR}/story/story_script.cpp vl_game)
