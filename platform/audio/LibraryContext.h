// Owns the audio library for as long as it lives: made at start-up with the mixer settings,
// it brings the library up; destroyed, it takes it down. One at a time: destroy the old
// context before making a new one.
#pragma once

#include "audio/Library.h"

namespace audio {

class LibraryContext {
 public:
  explicit LibraryContext(const LibraryConfig& config = {});
  ~LibraryContext();
  LibraryContext(const LibraryContext&) = delete;
  LibraryContext& operator=(const LibraryContext&) = delete;

  // False when the library was already up (that one stays in charge) or no device opened.
  bool isActive() const { return active_; }

 private:
  bool active_;
};

}  // namespace audio
