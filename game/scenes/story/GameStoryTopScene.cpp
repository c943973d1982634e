/*
 * Turns the event names sent by the story panels into panel changes. eventFromView() handles the
 * shared events itself and offers the rest to one router per family until one claims the name.
 * Going deeper hides the current panel and opens the next; going back removes the deeper one and
 * slides the hidden one in again. openFamily remembers whose lists are in use, and onEndStory()
 * relies on it when the player scene returns. The reward popup's closing event comes back through
 * the same routers.
 */
#include "scenes/story/GameStoryTopScene.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "scenes/story/NodeGameStoryEventChapterList.h"
#include "scenes/story/NodeGameStoryEventStageList.h"
#include "scenes/story/NodeGameStoryMainChapterList.h"
#include "scenes/story/NodeGameStoryMainStageList.h"
#include "scenes/story/NodeGameStoryPersonalChapterList.h"
#include "scenes/story/NodeGameStoryPersonalProfile.h"
#include "scenes/story/NodeGameStoryPersonalStageList.h"
#include "scenes/story/NodeGameStorySideChapterList.h"
#include "scenes/story/NodeGameStorySideStageList.h"
#include "scenes/story/NodeGameStoryTop.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr int kStoryPlayer = 41;
constexpr int kGreetingVoice = 0;
constexpr int kRewardPopup = 18;
constexpr const char* kWideBackdrop = "image/bg/bg_x0.png";
constexpr const char* kBackground = "image/bg/bg51.png";
constexpr const char* kHelpShownKey = "IS_SHOW_TUTORIAL_100";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

engine::Scene* GameStoryTopScene::createScene() { return createSceneWith<GameStoryTopScene>(); }

GameStoryTopScene::~GameStoryTopScene() = default;

bool GameStoryTopScene::init() { return Base::init(); }

// The top panel is opened here and later only hidden, not removed, because the routers and
// onEndStory() use topPanel without a null check. The help comes last.
void GameStoryTopScene::setUpUi() {
  addBackdrop(kWideBackdrop, kBackground);
  addLeader(kGreetingVoice);
  open(topPanel);
  showCommonHeader();
  showHomeBtn();
  showHelp();
}

void GameStoryTopScene::showHelp() {
  if (AppData::getBool(kHelpShownKey)) return;
  // Stored before the page is created, so the help is not tried again on a later visit even if
  // creation returns null.
  AppData::setBool(kHelpShownKey, true);
  DataUser* user = DataUser::getInstance();
  // The page is created with empty parameters, so phase and step have to be in DataUser
  // beforehand. Phase 100 also lies above the limit of 2 in GameStoryScene::addSkipButton(), which
  // makes the skip button visible there.
  user->tutorialPhase = kHelpPhase;
  user->tutorialStep = 1;
  if (NodeCommonTutorial* help = NodeCommonTutorial::createWithParent(this, {})) addChild(help, overlay::kPopupZ, kHelpTag);
}

void GameStoryTopScene::onHelpNext() {
  // The old page goes first because its successor takes the same tag. From step 1, two calls show
  // pages 2 and 3; the third finds step 3, so it only removes the page.
  removeChildByTag(kHelpTag);
  DataUser* user = DataUser::getInstance();
  if (user->tutorialStep >= kHelpPages) return;
  ++user->tutorialStep;
  if (NodeCommonTutorial* help = NodeCommonTutorial::createWithParent(this, {})) addChild(help, overlay::kPopupZ, kHelpTag);
}

// The panel is moved to its out position before showNodes() starts, so that it slides in from
// there. A null panel is ignored, which lets the routers call this without checking.
void GameStoryTopScene::slideIn(BaseNode* panel) {
  if (!panel) return;
  panel->setVisible(true);
  panel->setOutPosition();
  panel->showNodes("onEndShowNodes");
}

void GameStoryTopScene::backToTop() {
  slideIn(topPanel);
  setCommonHeaderVisible(true);
}

void GameStoryTopScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "showLeaderCharaImg") {
    showLeaderCharaImg();
  } else if (name == "hideLeaderCharaImg") {
    hideLeaderCharaImg();
  } else if (name == "onStageSelect") {
    Manager::pushScene(kStoryPlayer);
  } else if (name == "updateStoryPoint") {
    // The lists exist only while their family is in use, so each is checked; all open displays of
    // the points are refreshed together.
    if (personalChapterList) personalChapterList->updateData();
    if (personalStageList) personalStageList->updateStoryPoint();
    if (eventStageList) eventStageList->updateStoryPoint();
    topPanel->updateStoryPoint();
  } else if (name == "onEndStory") {
    onEndStory();
  } else if (name == "onHomeBtn") {
    Manager::stopVOICE();
  } else if (name == "onTutorialNext") {
    // The routers are tried in the order main, personal, event, side, and the first to return true
    // ends the search. The result of routeSide() is not used, so a name nobody knows is dropped
    // silently.
    onHelpNext();
  } else if (!routeMain(name) && !routePersonal(name) && !routeEvent(name)) {
    routeSide(name);
  }
}

// Returns true when the name belongs to this family, even if nothing had to change; the other
// routers follow the same rule.
bool GameStoryTopScene::routeMain(const std::string& name) {
  if (name == "onMainStory") {
    topPanel->setVisible(false);
    open(mainChapterList);
    setCommonHeaderVisible(false);
  } else if (name == "backToTop") {
    remove(mainChapterList);
    backToTop();
  } else if (name == "onChapterSelect") {
    mainChapterList->setVisible(false);
    open(mainStageList);
    // The main family is recorded when a chapter is chosen, the other three when their chapter
    // list opens. Either way it is set before a stage can start the player.
    openFamily = Main;
  } else if (name == "backToChapter") {
    remove(mainStageList);
    slideIn(mainChapterList);
  } else if (name == "onCloseStoryReward") {
    // Closing the reward popup replaces the stage list by a new one instead of updating it in
    // place.
    remove(mainStageList);
    open(mainStageList);
  } else {
    return false;
  }
  return true;
}

bool GameStoryTopScene::routePersonal(const std::string& name) {
  if (name == "onPersonalStory") {
    topPanel->setVisible(false);
    open(personalChapterList);
    openFamily = Personal;
    setCommonHeaderVisible(false);
  } else if (name == "backToTopFromPersonal") {
    // Both chapter lists are removed whichever was open, so remove() is relied on to accept a
    // panel that is not there.
    remove(eventChapterList);
    remove(personalChapterList);
    backToTop();
  } else if (name == "onPersonalChapterSelect") {
    personalChapterList->setVisible(false);
    open(personalStageList);
  } else if (name == "backToPersonalChapter") {
    remove(personalStageList);
    slideIn(personalChapterList);
  } else if (name == "onOpenPersonalStory") {
    personalStageList->openPersonalStory();
    // The chapter list and the top panel are hidden at this moment but stay alive. They are
    // updated now because the way back only slides them in and does not rebuild them.
    personalChapterList->updateData();
    topPanel->updateStoryPoint();
  } else if (name == "onClosePersonalStoryReward") {
    remove(personalStageList);
    open(personalStageList);
  } else if (name == "onProfile") {
    // The home button is away only while the profile is open; backToPersonalStageList restores it.
    setHomeBtnVisible(false);
    personalStageList->setVisible(false);
    open(personalProfile);
  } else if (name == "backToPersonalStageList") {
    setHomeBtnVisible(true);
    remove(personalProfile);
    slideIn(personalStageList);
  } else {
    return false;
  }
  return true;
}

bool GameStoryTopScene::routeEvent(const std::string& name) {
  if (name == "onEventStory") {
    topPanel->setVisible(false);
    open(eventChapterList);
    openFamily = Event;
    setCommonHeaderVisible(false);
  } else if (name == "backToTopFromEvent") {
    remove(eventChapterList);
    remove(personalChapterList);
    backToTop();
  } else if (name == "onEventChapterSelect") {
    eventChapterList->setVisible(false);
    open(eventStageList);
  } else if (name == "backToEventChapter") {
    remove(eventStageList);
    slideIn(eventChapterList);
  } else if (name == "onOpenEventStory") {
    eventStageList->openEventStory();
    eventChapterList->updateData();
    topPanel->updateStoryPoint();
    // Opening an event or side stage also refreshes the event label on the top panel, which
    // opening a personal stage does not.
    topPanel->updateEventLbl();
  } else if (name == "onCloseEventStoryReward") {
    remove(eventStageList);
    open(eventStageList);
  } else {
    return false;
  }
  return true;
}

bool GameStoryTopScene::routeSide(const std::string& name) {
  if (name == "onSideStory") {
    topPanel->setVisible(false);
    // The sub id and the scroll position are reset before the list opens, and only when there is
    // none yet; an existing list keeps its selection.
    if (!sideChapterList) {
      DataUser::getInstance()->sideStorySubId = 1;
      DataUser::getInstance()->storyListScrollPercent = storylist::kNoScrollPosition;
      open(sideChapterList);
      openFamily = Side;
    }
    setCommonHeaderVisible(false);
  } else if (name == "backToTopFromSide" || name == "backToSideMaster") {
    remove(sideChapterList);
    remove(eventChapterList);
    remove(personalChapterList);
    backToTop();
  } else if (name == "onSideSubIdSelect") {
    if (!sideChapterList) open(sideChapterList);
  } else if (name == "onSideChapterSelect") {
    sideChapterList->setVisible(false);
    if (!sideStageList) open(sideStageList);
  } else if (name == "backToSideChapter") {
    remove(sideStageList);
    slideIn(sideChapterList);
  } else if (name == "onOpenSideStory") {
    sideStageList->openSideStory();
    sideChapterList->updateData();
    topPanel->updateStoryPoint();
    topPanel->updateEventLbl();
  } else if (name == "onCloseSideStoryReward") {
    // The event is claimed either way, but the list is rebuilt only if it is still there.
    if (sideStageList) {
      remove(sideStageList);
      open(sideStageList);
    }
  } else {
    return false;
  }
  return true;
}

// Runs when the player scene has been popped. The stage list's isAnimating flag is cleared whether
// or not a reward is due; the reward needs the story just read to belong to the open family.
void GameStoryTopScene::onEndStory() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  // With storyKind 0 and openFamily 1 this is false, and the && below then keeps the toReceive
  // call from being made at all for a stage of another family.
  const bool readThisFamily = user->storyKind == openFamily;
  switch (openFamily) {
    case Main:
      engine::log("#1-1 GameStoryTopScene onEndStory");
      if (mainStageList) mainStageList->isAnimating = false;
      topPanel->updateMainTitle();
      if (readThisFamily && user->toReceiveStoryPresent(user->mainStoryId, user->mainStageId)) {
        showReward(master->getMainStory(user->mainStoryId, user->mainStageId), "onCloseStoryReward");
      }
      break;
    case Personal:
      engine::log("#1-2 GameStoryTopScene onEndStory");
      if (personalStageList) personalStageList->isAnimating = false;
      if (readThisFamily && user->toReceivePersonalStoryPresent(user->personalStoryId, user->personalStageId)) {
        showReward(master->getPersonalStory(user->personalStoryId, user->personalStageId), "onClosePersonalStoryReward");
      }
      break;
    case Event:
      engine::log("#1-3 GameStoryTopScene onEndStory");
      if (eventStageList) eventStageList->isAnimating = false;
      if (readThisFamily && user->toReceiveEventStoryPresent(user->eventStoryEventId, user->eventStageId)) {
        showReward(master->getEventStory(user->eventStoryEventId, user->eventStageId), "onCloseEventStoryReward");
      }
      break;
    case Side:
      if (sideStageList) sideStageList->isAnimating = false;
      if (readThisFamily && user->toReceiveSideStoryPresent(user->sideStorySubId, user->sideStoryId, user->sideStageId)) {
        // Side stages are keyed by three ids, sub id, story and stage, where the other families
        // need two.
        showReward(master->getSideStoryBySubIdAndStoryId(user->sideStorySubId, user->sideStoryId, user->sideStageId),
                   "onCloseSideStoryReward");
      }
      break;
    default:
      break;
  }
}

// The selector is the event name for the popup's positive button; each one passed in is handled by
// a router above, which then renews that family's stage list.
void GameStoryTopScene::showReward(const FieldMap& stage, const char* selector) {
  showPopup({{"type", kRewardPopup},
             {"rewardType", intOf(stage, "REWARD_ITEMTYPE")},
             {"rewardId", intOf(stage, "REWARD_ITEMID")},
             {"rewardNum", intOf(stage, "REWARD_ITEMNUM")},
             {"positiveSelector", selector}});
  Manager::playSE(Manager::kSePositive, false);
}
