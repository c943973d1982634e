// The memorial story player: one chapter of a card's memorial story over its layer on the
// scene, a line per tap with the card's stand picture, the background and the music. The
// last tap, or the skip button, ends the chapter; the first reading grants its reward once.
#pragma once

#include <memory>
#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
class Sprite;
}
class StoryBalloon;

class NodeMemorialStory : public BaseNode {
 public:
  enum Step { kWaiting = 0, kTyping = 1, kWaitingTap = 2, kEnded = 3 };
  static constexpr int kStartFrames = 30;
  static constexpr int kRewardPopupTag = 99999999;

  static NodeMemorialStory* createWithParent(Base* scene);
  ~NodeMemorialStory() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onBack(engine::Ref* sender);
  void exit();
  void onRewardPop(const FieldMap& reward);

  StoryBalloon& balloon() const { return *balloon_; }
  FieldMap chapter;
  FieldMapList lines;
  FieldMap userRow;
  int lineIndex = 0;
  int step = kWaiting;
  int startCountdown = kStartFrames;
  std::string lastBackground;
  std::string lastChara;
  std::string userName;
  engine::Sprite* background = nullptr;
  engine::Sprite* charaPicture = nullptr;

 private:
  friend class BaseNode;
  NodeMemorialStory();
  void initValues();
  void setUpUi();
  void setUpDetail();
  void setListener();
  const char* statusKey() const;

  std::unique_ptr<StoryBalloon> balloon_;
  std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
  bool isEntered_ = false;
};
