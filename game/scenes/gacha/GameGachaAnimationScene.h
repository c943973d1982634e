// GameGachaAnimationScene: the opening animation after a draw or a scout, then each drawn
// card presented in turn (some first on their stage with the girl's voice), then the result
// screen. The skip button ends the opening, or goes straight to the result.
#pragma once

#include <string>

#include "framework/Base.h"

namespace ss {
class Player;
}

class GameGachaAnimationScene : public Base {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void update(float dt) override;
  void initValues();
  void setUpUi();
  void onSkip(engine::Ref* sender);
  void playEndCallback(ss::Player* player);
  void endSS();
  void checkNextIndex();
  void startStageEffect();
  void startCardEffect();
  void onEnd();

  // 0 opening, 1 stage effect, 2 card effect.
  int presentationStage = 0;
  int cardIndex = 0;
  ss::Player* player = nullptr;
  std::string openingAnimation;
  int drawGachaType = 0;

 private:
  void setListener();
  void onTouchBegan();

  engine::Node* skipButton_ = nullptr;
  int openingSeHandle_ = -1;
  std::string openingSeName_;
  bool voiceOnCard_ = false;
  bool isLastCard_ = false;
  engine::Node* stageLayer_ = nullptr;
  int isFromScout_ = 0;
  bool stopAfterCard_ = false;
  bool isBuilt_ = false;
  bool hasEnded_ = false;
};
