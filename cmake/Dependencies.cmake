# Every dependency is a Debian package; scripts/deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(simdjson REQUIRED)
find_package(httplib QUIET)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
# Local notifications go to the desktop's notification service.
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
# The pack tool draws its pictures with cairo and sets their text with pango.
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo)
# Line breaking and word boundaries of text, Japanese included.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
# The engine decodes movies and MP3 with FFmpeg's libraries.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# The pack tool renders its music with FluidSynth and encodes its MP3 with LAME.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(MP3LAME REQUIRED IMPORTED_TARGET lame)
if(VL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
