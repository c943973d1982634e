vl_fuzz(fuzz_anim_project ${CMAKE_CURRENT_SOURCE_DIR}/anim/project.cpp vl_anim)
