// NodeGameLessonResult: the card after its growth, counted up from the before row to the
// after row: after a lesson the experience meter level by level with a caption at each
// level-up, the stat gains and the skill level-ups; after an evolution or a limit break the
// raised cap and the stats counting up. A tap jumps the meter to its end; OK closes it.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
class Touch;
}  // namespace engine
class NodeCommonLoveMeter;

class NodeGameLessonResult : public BaseNode {
 public:
  enum Step { kWait = 0, kFill = 1, kLevelUp = 2, kSkillCheck = 3, kSkillUp = 4, kCapCheck = 5, kCapUp = 6, kCountUp = 7,
              kDone = 8 };
  static constexpr int kWaitFrames = 18;
  static constexpr int kCaptionFrames = 60;
  static constexpr int kFillFrames = 60;

  static NodeGameLessonResult* createWithParent(Base* scene);

  void onEnter() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch);
  void onClose(engine::Ref* sender);
  void updateLabels();

  int kind = 0;
  int step = kWait;
  int frameCounter = 0;
  int level = 0;
  int levelCap = 0;
  float exp = 0;
  int nextExp = 0;
  int stats[4] = {0, 0, 0, 0};
  int skillLevel = 0;
  int love = 0;
  int loveCap = 0;
  int levelGain = 0;
  int capGain = 0;
  int statGains[4] = {0, 0, 0, 0};
  int skillGain = 0;
  int startLevel = 0;
  int startStats[4] = {0, 0, 0, 0};
  int baseCap = 0;
  float expIncrement = 0;
  int rarity = 0;
  bool isThreeDigit = false;
  FieldMap before;
  FieldMap after;
  FieldMap master;

 private:
  void initValues();
  void setUpUi();
  void stepFill();
  void levelUp();
  // The captions' entrances: the level-up one tints without a sound, the skill one tints
  // with it, the cap one only bursts.
  void showLvUpImage() { showCaption(lvUpCaption, true, false); }
  void showSkillLvUpImage() { showCaption(skillUpCaption, true, true); }
  void showLvMaxUpImage() { showCaption(capUpCaption, false, true); }
  void showCaption(engine::Node* caption, bool tinted, bool sound);
  engine::Label* addRowLabel(int size, const engine::Vec2& at);

  engine::Node* frame = nullptr;
  engine::Node* expBar = nullptr;
  float barFull = 134;
  engine::Label* levelLabels[5] = {};
  engine::Label* restLabels[2] = {};
  engine::Label* statLabels[4][3] = {};
  engine::Label* skillLabels[3] = {};
  engine::Label* skillText = nullptr;
  engine::Label* loveLabel = nullptr;
  NodeCommonLoveMeter* loveMeter = nullptr;
  engine::Node* lvUpCaption = nullptr;
  engine::Node* skillUpCaption = nullptr;
  engine::Node* capUpCaption = nullptr;
  int skillReadFor = -1;
  bool isSetUp_ = false;
};
