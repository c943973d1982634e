vl_fuzz(fuzz_net_zip_reader ${CMAKE_CURRENT_SOURCE_DIR}/net/zip_reader.cpp vl_engine)
