vl_fuzz(fuzz_host_options ${CMAKE_CURRENT_SOURCE_DIR}/host/host_options.cpp vl_host)
