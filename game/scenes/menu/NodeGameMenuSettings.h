// NodeGameMenuSettings: the menu's live settings. It edits a working copy of the sixteen
// live settings (play mode, cut-ins, effects, note speeds, note design, tap sounds, timing,
// the three in-live volumes); OK or a check play writes them to the settings store and the
// user-state mirrors that the live reads, Back and Cancel drop them. Sends the menu
// "backToTopFromSettings" once it has slid out.
#pragma once

#include <array>

#include "framework/BaseNode.h"

class NodeCommonSlider;

class NodeGameMenuSettings : public BaseNode {
 public:
  static constexpr int kDifficulties = 5;
  static constexpr int kTimingLimit = 50;
  static constexpr int kSpeedSliderTag = 100;  // + difficulty 1 to 5
  static constexpr int kTimingSliderTag = 10;
  static constexpr int kProConfirmTag = 99999962;

  static NodeGameMenuSettings* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void saveSettings();
  static float calcSpeed(float value, float step);
  void setSpeed(int difficulty, float step);
  static int convertToTimingValue(float v);
  static float convertToSliderValue(int t);
  // "-7", "+0", "+12".
  static std::string timingText(int offset);
  void showProModeConfirmPop();

  void onBack(engine::Ref* sender);
  void onCancel(engine::Ref* sender);
  void onOk(engine::Ref* sender);
  void onSlideSupport(engine::Ref* sender);
  void onCutIn(engine::Ref* sender);
  void onEffect(engine::Ref* sender);
  void onIconDesign(engine::Ref* sender);
  void onSe(engine::Ref* sender);
  void onSpeed(engine::Ref* sender);
  void onSpeedPlus(engine::Ref* sender);
  void onSpeedMinus(engine::Ref* sender);
  void onTiming(engine::Ref* sender);
  void onTimingReset(engine::Ref* sender);
  void onTimingCheck(engine::Ref* sender);
  void onMenu(engine::Ref* sender);

  int livePlayMode = 0;
  bool isSkillEffectDisable = false;
  bool isSkillEffectLight = false;
  bool isLiveEffectDisable = false;
  int userLiveNodeSpeed = 0;
  std::array<float, kDifficulties> userLiveNodeSpeeds{};  // EASY to MOTHER
  int userLiveIconDesign = 0;
  float userVolumeGameBgm = 0;
  float userVolumeGameSe = 0;
  float userVolumeGameVoice = 0;
  bool isLiveSeDisable = false;
  int userLiveTiming = 0;

  engine::Node* playModeLine = nullptr;
  engine::Node* cutInLine = nullptr;
  engine::Node* effectLine = nullptr;
  std::array<NodeCommonSlider*, kDifficulties> speedSliders{};
  engine::Node* iconDesignLine = nullptr;
  engine::Node* seLine = nullptr;
  engine::Node* timingLabel = nullptr;
  NodeCommonSlider* timingSlider = nullptr;
  std::array<NodeCommonSlider*, 3> volumeSliders{};  // music, effects, voices

 private:
  void setUpUi();
  void addModeSection(engine::Node* container);
  void addSpeedSection(engine::Node* container);
  void addIconSection(engine::Node* container);
  void addTimingSection(engine::Node* container);
  void addSoundSection(engine::Node* container);
  void addTapSoundSection(engine::Node* container);
  NodeCommonSlider* addValueSlider(engine::Node* section, float value, int tag, const engine::Vec2& at);
  void showChoices();
  void showTiming();
  void setVolumes(float volume);
  int cutInChoice() const;
  void gotoCheckPlay();
  void leave();
};
