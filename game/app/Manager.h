// Manager: the game's static helpers. Each group lives in its own source file.
#pragma once

#include <string>

#include "data/Variant.h"

class Manager {
 public:
  Manager() = delete;

  // ---- Text, number, time and colour helpers (manager_text.cpp, manager_time.cpp) ----

  // ---- end of text, number, time and colour helpers ----


  // ---- Resource paths and server environments (manager_paths.cpp) ----

  // ---- end of resource paths and server environments ----


  // ---- Music, effects and voices (manager_sound.cpp) ----

  // ---- end of music, effects and voices ----


  // ---- Scene table and scene switching (manager_scenes.cpp) ----

  // ---- end of scene table and scene switching ----
};
