vl_fuzz(fuzz_engine_plist ${CMAKE_CURRENT_SOURCE_DIR}/engine/plist.cpp vl_engine)
vl_fuzz(fuzz_engine_bitmap_font ${CMAKE_CURRENT_SOURCE_DIR}/engine/bitmap_font.cpp vl_engine)
vl_fuzz(fuzz_engine_image_size ${CMAKE_CURRENT_SOURCE_DIR}/engine/image_size.cpp vl_engine)
vl_fuzz(fuzz_engine_html_page ${CMAKE_CURRENT_SOURCE_DIR}/engine/html_page.cpp vl_engine)
