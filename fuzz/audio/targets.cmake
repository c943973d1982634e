vl_fuzz(fuzz_audio_wav ${CMAKE_CURRENT_SOURCE_DIR}/audio/wav.cpp vl_audio)
vl_fuzz(fuzz_audio_cue_sheet ${CMAKE_CURRENT_SOURCE_DIR}/audio/cue_sheet.cpp vl_audio)
vl_fuzz(fuzz_audio_sound_file ${CMAKE_CURRENT_SOURCE_DIR}/audio/sound_file.cpp vl_audio)
