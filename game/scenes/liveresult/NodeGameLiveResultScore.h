// NodeGameLiveResultScore: the score panel of the result screen. Slides in a score frame
// for the song and difficulty, counts the judgements, the best combo and the score up one
// after the other, stamps the full-combo and high-score marks, drops the rank badge, and on
// a tap hands over with "gotoResultGain".
#pragma once

#include <array>
#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class Base;
class NodeCommonCustomLabel;

class NodeGameLiveResultScore : public BaseNode {
 public:
  static constexpr int kCounting = 0;
  static constexpr int kSkip = 888;
  static constexpr int kShown = 999;
  static constexpr int kLeaving = -1;
  static constexpr int kTutorialBalloonTag = 66666666;
  // The tutorial's step at which the panel explains itself before leaving.
  static constexpr int kTutorialBalloonStep = 1;

  static NodeGameLiveResultScore* createWithParent(Base* scene);
  explicit NodeGameLiveResultScore(Base* scene) { parentScene = scene; }
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  // The panel's answer to a touch beginning anywhere on it.
  void onTouch();

  int step = kCounting;
  int perfectCount = 0, greatCount = 0, goodCount = 0, badCount = 0, missCount = 0;
  int combo = 0, score = 0, rank = 0, highScore = 0;
  bool isFullCombo = false, isHighScore = false, proMode = false;
  std::string rankSe;

  NodeCommonCustomLabel* countLabel(int index) const { return counts_[index]; }
  engine::Node* fullComboMark() const { return fullComboMark_; }
  engine::Node* highScoreMark() const { return highScoreMark_; }
  engine::Node* rankBadge() const { return rankBadge_; }

 private:
  void initValues();
  void setUpUi();
  void setListener();
  void stamp(engine::Node* mark);
  void dropBadge();
  void showEverything();

  FieldMap musicRow_;
  std::array<NodeCommonCustomLabel*, 7> counts_{};
  engine::Node* scoreFrame_ = nullptr;
  engine::Node* fullComboMark_ = nullptr;
  engine::Node* highScoreMark_ = nullptr;
  engine::Node* rankBadge_ = nullptr;
  bool fullComboShown_ = false;
  bool highScoreShown_ = false;
  bool badgeHandled_ = false;
};
