// NodeGameLiveMusicSelect: the first panel of the live select. The songs of the live kind
// stand on the disc carousel; the player picks a difficulty and taps the centred disc, which
// runs the checks a live needs (song downloaded, member cap, stamina or event items, daily
// events) and then slides out with "gotoGuestSelect". Once per visit it moves the main-story
// gauge by what the last lives gained, opens the stage and the songs now due, and says so.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "widgets/live/SongRankingButton.h"

class NodeMusicSelector;
class NodeGameLiveMusicFilter;

class NodeGameLiveMusicSelect : public BaseNode {
 public:
  static constexpr int kNormalDifficulties = 4;
  static constexpr int kAllDifficulties = 5;
  static constexpr int kTutorialSong = 2001;
  // The overlays of the new-stage popup and of the multiplier popups, on the panel.
  static constexpr int kStagePopupTag = 99999994;
  static constexpr int kMultiplierPopupTag = 99999995;
  // The song's mission list, on the screen.
  static constexpr int kMissionListTag = songranking::kMissionListTag;
  // The place the story gauge and the daily-event timer take turns in.
  static constexpr int kNoBanner = -1;
  static constexpr int kGaugeBanner = 0;
  static constexpr int kTimerBanner = 1;
  static constexpr int kBannerFrames = 302;
  // The entry popups' steps.
  static constexpr int kPopupIdle = 0;
  static constexpr int kPopupNewMusic = 1;
  static constexpr int kPopupGaugeStart = 2;
  static constexpr int kPopupGaugeRun = 3;
  static constexpr int kPopupNewStage = 4;
  static constexpr int kPopupWaiting = 5;

  static NodeGameLiveMusicSelect* createWithParent(Base* parent);
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setDifficulty(int index);
  // The rows the carousel offers, one per song and difficulty, after the music filter.
  static FieldMapList offeredRows();
  // What a player reads when an event song's difficulty waits for that many event points.
  static std::string pointWaitMessage(int difficulty, int points);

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
  int popupStep = kPopupIdle;
  int gaugeStepsLeft = 0;
  int gaugeStepsDone = 0;
  bool isStageOpened = false;
  FieldMap openedStageStatus;
  bool hasNewMusic = false;
  FieldMap storyProgress;
  FieldMap currentStageRow;
  bool hasShownPopup = false;
  bool isReviewChecked = false;
  bool isStagePopupShown = false;
  engine::Node* storyGaugeLayer = nullptr;
  engine::Node* stageTitleLabel = nullptr;
  engine::Node* stageMeter = nullptr;
  engine::Node* stageRemainLabel = nullptr;

  FieldMap eventRow;
  std::vector<engine::Node*> multiplierButtons;
  engine::Node* multiplierSettingButton = nullptr;
  engine::Node* storeButton = nullptr;
  engine::Node* eventTopButton = nullptr;
  engine::Node* dailyEventTimer = nullptr;
  int bannerTimer = 0;
  int bannerIndex = kNoBanner;

  void setLabels();
  void showNewStoryOpenPopup(int story, int stage);
  void showUseDoubleStaminaPopup(int have, int cost);
  void showUseDoubleStaminaPopupByExchange(int have, int cost);
  void showUseDoubleStaminaPopupByLevelUp(int have, int cost);
  void showUseMultiItemSettingPopup(engine::Ref* sender);
  void setUseMultiItemSettingBtn(int value);
  // The multiplier popup's choice (its button index), as a tap gives it: judged on what the
  // player holds now (stamina may have been recovered meanwhile).
  void chooseMultiplier(int index);
  void setUseMultiItem(int value);
  // The buttons that lead away (music_select_buttons.cpp).
  void onMission();
  void onInfo();
  void onStore();
  void changeEventLayer();

 private:
  // What a multiplier popup offers: the picture, its message, the item's name when the
  // multiple is of event items (else of stamina), the multiples and the key of the last one.
  struct MultiplierOffer {
    std::string picture;
    std::string message;
    std::string itemName;
    bool onItems = false;
    std::vector<int> choices;
    std::string key;
  };

  void initValues();
  void setUpUi();
  void addInfoFrame();
  void addDifficultyButtons();
  void addSideButtons();
  void addLiveKindTabs();
  void addRankingButton();
  void onRanking(engine::Ref* sender);
  // The buttons that lead away and the banners (music_select_buttons.cpp).
  void addSongButtons();
  void addBanners();
  void addEventFrameParts(engine::Node* infoFrame);
  void onEventTop();
  void showStoreButton();
  void stepBanner();
  bool checkEventSong(const FieldMap& row, int& have, int& cost);
  void setSelectedMusicInfo(int difficulty, int musicId);
  void setDifficlutyBtnVisible();
  void onDiscTap();
  bool checkCost(int cost);
  void openFilter();
  void showNgPop(const std::string& message);
  void showNoMusicErrorPop();
  // The story gauge and the entry popups (music_select_story.cpp).
  void addStoryGauge();
  void stepPopups();
  void startGauge();
  void stepGauge();
  void openStage();
  void checkNewMusic();
  bool isStoryWaived() const;
  bool isLastStageOpened() const;
  void showGauge(int have, int need, int disc, bool spaced);
  void onEndStory();
  // The event multipliers (music_select_multiplier.cpp).
  float decideFixedMultiplier();
  bool hasMultiplierSetting() const;
  bool offerMultiplier(int have, int cost);
  void showMultiplierOffer(const MultiplierOffer& offer, int have, int cost);
  void showOfferFigures(int multiple, int have, int cost);
  void setMultiplier(size_t index, int have, int cost);
  void rememberMultiplier(int have, int cost);
  void addMultiplierSettingButton(engine::Node* infoFrame);
  // The stamina or event items the open offer is judged on.
  int offerHave() const;
  // A recovery while a stamina offer stands shows the stamina it left.
  void refreshStaminaOffer();

  MultiplierOffer activeOffer;
  int offerCost = 0;
  int offerItemsHeld = 0;
  std::string settingKey;
  engine::Node* offerCostLabel = nullptr;
  engine::Node* offerHaveLabel = nullptr;
  engine::Node* offerAfterLabel = nullptr;

  engine::Node* musicTypeIcon_ = nullptr;
  engine::Node* musicTitleLabel_ = nullptr;
  engine::Node* discLevelLabel_ = nullptr;
  engine::Node* costLabel_ = nullptr;
  std::vector<engine::Node*> difficultyButtons_;
  std::vector<engine::Node*> difficultyOnMarks_;
  std::vector<engine::Node*> difficultyLockMarks_;
  std::vector<engine::Node*> difficultyNewMarks_;
};
