// VideoPlayer: plays an MP4 movie in its content box: the pictures (decoded on a worker) on a
// texture drawn at the box's size and place, its aspect ratio kept when asked, the sound through
// the audio engine. The picture follows the sound's clock while the engine plays it; otherwise
// (no sound track, or an engine that plays no streams, as in headless runs) it follows the
// frame time; a headless frame waits for the decoder, so each shows the same picture every run. One
// callback reports playing, paused, stopped and completed; a movie that cannot be played
// completes with a log line. The application going to the background pauses it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class MovieDecoder;
struct MoviePicture;
class SoundStream;

class VideoPlayer : public Node {
 public:
  enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED };
  using EventCallback = std::function<void(Ref* sender, EventType event)>;
  static constexpr Color4B kFrameColor{0, 0, 0, 255};
  // How long a frame waits for a picture the decoder owes before the movie is given up.
  static constexpr int kDecodeWaitMs = 10000;

  static VideoPlayer* create();
  ~VideoPlayer() override;

  void setFileName(const std::string& path);
  const std::string& getFileName() const { return fileName_; }
  void setKeepAspectRatioEnabled(bool keep) { keepAspectRatio_ = keep; }
  bool isKeepAspectRatioEnabled() const { return keepAspectRatio_; }
  void addEventListener(const EventCallback& callback) { callback_ = callback; }
  // From the start; nothing while playing.
  void play();
  void pause();
  void resume();
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }

  // The movie time the shown picture belongs to; the picture itself (null before the first).
  double getShownSeconds() const { return shownSeconds_; }
  Texture2D* getPicture() const { return picture_.get(); }

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  VideoPlayer();

 private:
  bool owedTooLong();
  void startSound();
  void show(MoviePicture& picture);
  void finish(EventType event);
  void halt();
  void report(EventType event);
  Rect pictureBox() const;

  std::string fileName_;
  bool keepAspectRatio_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool started_ = false;
  double clock_ = 0;
  double shownSeconds_ = 0;
  std::optional<std::chrono::steady_clock::time_point> owedSince_;
  EventCallback callback_;
  std::unique_ptr<MovieDecoder> decoder_;
  std::shared_ptr<SoundStream> sound_;
  int soundId_ = -1;
  RefPtr<Texture2D> picture_;
  std::shared_ptr<EventListenerCustom> backgroundListener_;
};

}  // namespace engine
