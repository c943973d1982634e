// NodeGameLiveResultExchangeEvent: the event gain panel of an exchange-event live. Counts up
// the exchange points the live earned and the new total, then leads to the love panel.
#pragma once

#include "framework/BaseNode.h"

class Base;

namespace engine {
class Label;
}

class NodeGameLiveResultExchangeEvent : public BaseNode {
 public:
  static constexpr int kFirstPause = 0;
  static constexpr int kStart = 20;
  static constexpr int kCounting = 21;
  static constexpr int kDone = 999;
  static constexpr int kLeaving = -1;
  static constexpr int kPauseFrames = 30;
  static constexpr int kCountFrames = 60;

  static NodeGameLiveResultExchangeEvent* createWithParent(Base* scene);
  explicit NodeGameLiveResultExchangeEvent(Base* scene) { parentScene = scene; }
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onTouch();

  int step = kFirstPause;
  int frameCounter = 0;
  float shownPoints = 0;
  float totalPoints = 0;
  int startTotalPoint = 0;
  int pointGain = 0;
  float pointStep = 1;

 private:
  void setUpUi();
  void showCounts();

  engine::Label* pointsGained_ = nullptr;
  engine::Label* pointTotal_ = nullptr;
};
