// NodeGameLiveMusicSelect: the first panel of the live select. The songs of the live kind
// stand on the disc carousel; the player picks a difficulty and taps the centred disc, which
// runs the checks a live needs (song downloaded, member cap, stamina or event items, daily
// events) and then slides out with "gotoGuestSelect".
#pragma once

#include <vector>

#include "data/Variant.h"
#include "framework/BaseNode.h"

class NodeMusicSelector;
class NodeGameLiveMusicFilter;

class NodeGameLiveMusicSelect : public BaseNode {
 public:
  static constexpr int kNormalDifficulties = 4;
  static constexpr int kAllDifficulties = 5;
  static constexpr int kTutorialSong = 2001;

  static NodeGameLiveMusicSelect* createWithParent(Base* parent);
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setDifficulty(int index);
  // The rows the carousel offers, one per song and difficulty, after the music filter.
  static FieldMapList offeredRows();

  int difficultyCount = kNormalDifficulties;
  int currentDifficulty = 1;
  bool isDifficultyRestored = false;
  FieldMapList musicRows;
  NodeMusicSelector* musicSelector = nullptr;
  NodeGameLiveMusicFilter* filterPanel = nullptr;
  bool isWaitingStaminaRecovery = false;
  int pendingCost = 0;
  bool isNoMusic = false;
  bool hasDailyMusic = false;
  bool hasEventMusic = false;

 private:
  void initValues();
  void setUpUi();
  void addInfoFrame();
  void addDifficultyButtons();
  void addSideButtons();
  void addLiveKindTabs();
  bool checkEventSong(const FieldMap& row);
  void setSelectedMusicInfo(int difficulty, int musicId);
  void setDifficlutyBtnVisible();
  void onDiscTap();
  bool checkCost(int cost);
  void openFilter();
  void showNgPop(const std::string& message);
  void showNoMusicErrorPop();

  engine::Node* musicTypeIcon_ = nullptr;
  engine::Node* musicTitleLabel_ = nullptr;
  engine::Node* discLevelLabel_ = nullptr;
  engine::Node* costLabel_ = nullptr;
  std::vector<engine::Node*> difficultyButtons_;
  std::vector<engine::Node*> difficultyOnMarks_;
  std::vector<engine::Node*> difficultyLockMarks_;
  std::vector<engine::Node*> difficultyNewMarks_;
};
