// Frame animation: a list of sprite frames shown for delayPerUnit seconds each, played on
// a sprite by the Animate action.
#pragma once

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                           unsigned loops = 1);
  void addSpriteFrame(SpriteFrame* frame);
  // The whole picture as one frame.
  void addSpriteFrameWithFile(const std::string& file);
  void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  // Whether the sprite shows its first picture again when the animation ends.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
  float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

 public:
  Animation();

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animate* clone() const override;
  Animation* getAnimation() const { return animation_.get(); }

 public:
  explicit Animate(Animation* animation);

 private:
  RefPtr<Animation> animation_;
  RefPtr<SpriteFrame> originalFrame_;
  int shownIndex_ = -1;
};

}  // namespace engine
