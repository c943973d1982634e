vl_fuzz(fuzz_live_chart ${CMAKE_CURRENT_SOURCE_DIR}/live/live_chart.cpp vl_game)
