// NodeGameLiveResultLevelUpEvent: the event gain panel of a level-up-event live. Its left
// frame counts the event points as the score-event panel does, with the live's bonus points
// and the party members of the event's girl; its right frame then grows the event's target
// card the live trained: the experience gauge, each level-up with its parameter gains, each
// skill-level-up. It leads to the love panel.
#pragma once

#include <string>

#include "scenes/liveresult/NodeGameLiveResultScoreEvent.h"

class NodeGameLiveResultLevelUpEvent : public EventPointsGainPanel {
 public:
  static constexpr int kPointsPhase = 0;
  static constexpr int kCardPhase = 1;
  static constexpr int kCardWait = 0;
  static constexpr int kCardExp = 1;
  static constexpr int kCardLevelUp = 2;
  static constexpr int kCardSkill = 3;
  static constexpr int kCardSkillUp = 4;
  static constexpr int kCardShown = 8;
  static constexpr int kMarkFrames = 60;
  static constexpr int kWaitFrames = 18;

  static NodeGameLiveResultLevelUpEvent* createWithParent(Base* scene);
  explicit NodeGameLiveResultLevelUpEvent(Base* scene) : EventPointsGainPanel(scene) {}
  bool init() override;
  void update(float dt) override;
  void onTouch() override;
  void updateLabels();

  int phase = kPointsPhase;
  int cardStep = kCardWait;
  int cardFrames = 0;
  bool showCharaParam = false;
  int level = 0;
  int levelBefore = 0;
  int maxLevel = 0;
  int limitBreakLevel = 0;
  float exp = 0;
  int nextExp = 1;
  float expStep = 0;
  int life = 0, vocal = 0, perform = 0, visual = 0;
  int levelGain = 0, vocalGain = 0, performGain = 0, visualGain = 0, skillGain = 0;
  int skillLevel = 0;

 protected:
  Kind kind() const override;
  void addMarks(engine::Node* base) override;
  void addFrameParts(engine::Node* frame) override;
  void addSideParts(engine::Node* base) override;
  void onDoneTap() override;

 private:
  void initCard();
  void startCardPhase();
  void cardStep1();
  void levelUp();
  void skipGrowth();
  void flash(engine::Node* mark);
  engine::Node* rowLabel(engine::Vec2 at, int size);
  int nextExpAt(int shownLevel) const;

  FieldMap charaRow_;
  int rare_ = 1;
  bool meterStarted_ = false;
  engine::Node* right_ = nullptr;
  engine::Node* levelLabel_ = nullptr;
  engine::Node* expLeft_ = nullptr;
  engine::Node* gauge_ = nullptr;
  engine::Node* lifeLabel_ = nullptr;
  engine::Node* vocalLabel_ = nullptr;
  engine::Node* performLabel_ = nullptr;
  engine::Node* visualLabel_ = nullptr;
  engine::Node* skillLabel_ = nullptr;
  engine::Node* skillText_ = nullptr;
  engine::Node* levelUpMark_ = nullptr;
  engine::Node* skillUpMark_ = nullptr;
};
