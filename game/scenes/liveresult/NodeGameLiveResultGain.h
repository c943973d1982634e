// NodeGameLiveResultGain: the gain panel of the result screen. Counts the experience and
// coins the live earned into the user rank's meter, opens a rank-up popup at every rank
// boundary, turns over the dropped cards (a new one opens its detail) and items, and on a tap
// chooses the next panel: the event gain panel of the running event, or the love panel.
#pragma once

#include <vector>

#include "framework/BaseNode.h"

class Base;
class NodeCommonCustomLabel;

namespace engine {
class Label;
}

class NodeGameLiveResultGain : public BaseNode {
 public:
  static constexpr int kCounting = 0;
  static constexpr int kWaiting = -1;
  static constexpr int kNextCard = 10;
  static constexpr int kCardShown = 11;
  static constexpr int kNextItem = 20;
  static constexpr int kItemShown = 21;
  static constexpr int kAllShown = 999;
  static constexpr int kExpLabelTag = 999;
  static constexpr int kTutorialTag = 66666666;
  static constexpr float kMeterScale = 0.9f;

  static NodeGameLiveResultGain* createWithParent(Base* scene);
  explicit NodeGameLiveResultGain(Base* scene) { parentScene = scene; }
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onTouch();

  int step = kCounting;
  int shownRank = 0;
  int shownExp = 0;
  int shownExpMax = 0;
  int beforeCoin = 0;
  int afterRank = 0;
  int gainedExp = 0;
  int gainedCoin = 0;
  bool rankUpPending = false;
  bool meterSoundStarted = false;
  int expCounted = 0;
  int lastExpLabelValue = 0;
  int expIntoRank = 0;
  size_t cardIndex = 0;
  size_t itemIndex = 0;

  NodeCommonCustomLabel* expLabel() const { return expLabel_; }
  NodeCommonCustomLabel* coinLabel() const { return coinLabel_; }
  const engine::Node* expBar() const { return expBar_; }
  const std::vector<engine::Node*>& cards() const { return cardNodes_; }
  const std::vector<engine::Node*>& items() const { return itemSprites_; }

 private:
  void initValues();
  void setUpUi();
  void addCards();
  void addItems();
  void setListener();
  void setUpGainExpLabel(int start, int delay);
  void showRankUpPop();
  void onRankUpClosed();
  void countStep();
  float meterFill() const;
  void showNextCard();
  void showNextItem();
  void openCardDetail(size_t index);
  void skipCards();
  void skipItems();
  void leave();
  void showTutorial();
  void showExpText(int exp);

  engine::Node* frame_ = nullptr;
  engine::Label* rankLabel_ = nullptr;
  engine::Label* expText_ = nullptr;
  engine::Node* expBar_ = nullptr;
  engine::Label* coinTotal_ = nullptr;
  NodeCommonCustomLabel* expLabel_ = nullptr;
  NodeCommonCustomLabel* coinLabel_ = nullptr;
  std::vector<engine::Node*> cardNodes_;
  std::vector<engine::Node*> newMarks_;
  std::vector<engine::Node*> itemSprites_;
  std::vector<bool> cardIsNew_;
  std::vector<int> cardIds_;
  int expTarget_ = 0;
};
