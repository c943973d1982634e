// The sample of a song that the song selects play while a disc is centred: the song's own
// file from its start, in the BGM category at the player's live music volume.
#pragma once

#include <string>

namespace samplesong {

// The playback id, or -1 when the song's file is not on the device (nothing plays then).
int play(const std::string& music);
void stop();

// The one sample a screen plays. Asking for the song that plays lets it go on, another
// song stops it first; a song not on the device plays nothing and may be asked for again.
// A stop keeps the song's name, so asking for the same song then plays nothing until
// another one has been asked for.
class Player {
 public:
  void play(const std::string& music);
  void stop();
  // Around the application's background and foreground.
  void pause() const;
  void resume() const;
  const std::string& music() const { return music_; }
  int playbackId() const { return playbackId_; }

 private:
  std::string music_;
  int playbackId_ = -1;
};

}  // namespace samplesong
