// VideoPlayer: where a movie would play. There is no decoder here, so the player shows the
// file name on a black frame for a fixed time and then reports the playback completed; a
// file that is missing completes on the next frame.
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {

class VideoPlayer : public Node {
 public:
  enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED };
  using EventCallback = std::function<void(Ref* sender, EventType event)>;
  static constexpr float kStandInSeconds = 3.0f;
  static constexpr Color4B kFrameColor{0, 0, 0, 255};
  static constexpr Color4B kTextColor{200, 200, 200, 255};
  static constexpr float kFontSize = 20;

  static VideoPlayer* create();
  void setFileName(const std::string& path);
  const std::string& getFileName() const { return fileName_; }
  void setKeepAspectRatioEnabled(bool keep) { keepAspectRatio_ = keep; }
  bool isKeepAspectRatioEnabled() const { return keepAspectRatio_; }
  void addEventListener(const EventCallback& callback) { callback_ = callback; }
  void play();
  void stop();
  bool isPlaying() const { return playing_; }

  void setContentSize(const Size& size) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  VideoPlayer();

 private:
  void finish(EventType event);

  std::string fileName_;
  bool keepAspectRatio_ = false;
  bool playing_ = false;
  EventCallback callback_;
  Label* caption_ = nullptr;
};

}  // namespace engine
