// Top: the home screen. Its first entry runs the start-up chain, one numbered step after the
// other: registration when needed, the server check, the title movie, support presents, the
// daily login, the friend summary, the backup, the event redirect and the news versions,
// whose answer builds the screen; then the PIN notice, the story day-open notice, the
// campaign popup, the login-pass notice and the banner. Split by topic: Top.cpp (the chain),
// top_layout.cpp (buttons and navigation), top_banners.cpp (banners, redirect, advertising
// banner), top_popups.cpp (day-open, campaign and pass notices, story rewards).
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/Base.h"

class Top : public Base {
 public:
  // Steps of the chain.
  enum Step {
    kStepTutorialLive = 0,
    kStepServerInfo = 1,
    kStepTitleMovie = 2,
    kStepPresentSupport = 3,
    kStepLogin = 4,
    kStepFriendSummary = 5,
    kStepBackup = 6,
    kStepEventRedirect = 20,
    kStepNewsVersion = 100,
    kStepNewsOpen = 101,
    kStepPin = 200,
    kStepDayOpen = 210,
    kStepCampaign = 300,
    kStepLoginPass = 301,
    kStepBanner = 9000,
    kStepDone = 999999,
  };

  static engine::Scene* createScene();
  Top();
  ~Top() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initAppData();
  void initValues();
  void check();

  // Layout and navigation (top_layout.cpp).
  void setUpUi();
  void gotoLive(engine::Ref* sender);
  void gotoStory(engine::Ref* sender);
  void gotoGacha(engine::Ref* sender);
  void gotoLesson(engine::Ref* sender);
  void gotoPresent(engine::Ref* sender);
  void gotoShop(engine::Ref* sender);
  void gotoMission(engine::Ref* sender);
  void gotoMenu(engine::Ref* sender);
  void gotoPanelMisison(engine::Ref* sender);
  // A development build's button: the development menu.
  void goDebugMenu(engine::Ref* sender);
  void moveLeft(engine::Node* node);
  void moveRight(engine::Node* node);

  // Banners and the event redirect (top_banners.cpp).
  void onBannerLeft(engine::Ref* sender);
  void onBannerRight(engine::Ref* sender);
  void bannerUpdate(float dt);
  void onTopBanner(engine::Ref* sender);
  void setUpBanner();
  bool checkToGotoEventTop();

  // Notices (top_popups.cpp).
  int checkPersonalStoryDayOpenPopup();
  void showCampaignPop(const FieldMap& row);

  static constexpr int kDayOpenTag = 1201;
  static constexpr int kCampaignTag = 1202;

  int checkStep = kStepTutorialLive;
  bool isEntered = false;
  // The chain registers a new player: only then does a token answer lead on to the party.
  bool isRegistering = false;

  engine::Node* liveButton = nullptr;
  engine::Node* storyButton = nullptr;
  engine::Node* lessonButton = nullptr;
  engine::Node* gachaButton = nullptr;
  engine::Node* panelMissionButton = nullptr;
  engine::Node* presentButton = nullptr;
  engine::Node* missionButton = nullptr;
  engine::Node* shopButton = nullptr;
  engine::Node* menuButton = nullptr;
  engine::Node* debugMenuButton = nullptr;
  engine::Node* uiOffButton = nullptr;
  engine::Node* uiOnButton = nullptr;
  engine::Node* bannerFrame = nullptr;
  engine::Vec2 uiOnTarget;
  bool isUiShown = false;
  bool isUiMoving = false;

  FieldMapList bannerRows;
  std::vector<engine::Node*> bannerButtons;
  int bannerIndex = 0;
  engine::Vec2 bannerCentre;
  int bannerFrameCount = 0;
  bool isBannerSetUp = false;

 private:
  void goToStep(int step);
  void onNewsVersions();
  void navigate(engine::Ref* sender, const char* sound, int sceneId);
  void slideInterface(bool show);
  void addBannerFrame();
  void showBanner(int index);
  int friendBadgeCount();
  void showLoginPassNotice(int status);
  void showDayOpenPopup(const FieldMap& stage, bool personal);
  void grantStoryReward();
};
