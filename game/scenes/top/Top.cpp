/*
 * Runs the home screen's start as a chain of steps: check acts on checkStep and either moves on
 * through goToStep or starts a request, popup or scene change and returns. Server replies arrive
 * by name in eventFromView, which resumes the chain at the step that follows. The screen's UI is
 * not built until the news versions arrive, midway along. isRegistering and checkStep keep
 * repeated or unrelated token, party and news replies from running parts of it twice.
 */
#include "scenes/top/Top.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "framework/BaseNode.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"

namespace {

constexpr int kMusicSelectSceneId = 10;
constexpr int kMovieSceneId = 5;
constexpr int kLoginBonusSceneId = 2;
constexpr int kDormSceneId = 300;
constexpr int kDormRoom = 2;
constexpr int kTutorialLivePhase = 3;
constexpr int kTitleSceneId = 1;
constexpr int kNewsPanelTag = 1;

struct PageVersion {
  const char* local;
  const char* server;
};
constexpr PageVersion kPageVersions[] = {{"localNewsVersion", "server_news_version"},
                                         {"localUpdateVersion", "server_update_version"},
                                         {"localSorryVersion", "server_sorry_version"}};

bool newerPageOnServer() {
  for (const PageVersion& page : kPageVersions) {
    // Equal numbers count as seen: local 3 against server 4 reports a new page, 4 against 4 does
    // not.
    if (AppData::getInt(page.local) < AppData::getInt(page.server)) return true;
  }
  return false;
}

}  // namespace

engine::Scene* Top::createScene() { return createSceneWith<Top>(); }

Top::Top() {
  if (engine::Director* director = engine::Director::getInstanceIfAlive()) director->purgeCachedData();
}

Top::~Top() { NativeLauncher::nativeLaunch("setBannerVisible", "", "", "", 1, 0, 0); }

void Top::onEnter() {
  Base::onEnter();
  // A scene pushed over the home screen and popped again does not start it over.
  if (isEntered) return;
  isEntered = true;
  initAppData();
  initValues();
}

void Top::initAppData() {
  checkStep = kStepTutorialLive;
  if (fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString().empty()) {
    // Without a user id the chain waits for registration: the id, then a token, then the party
    // info, whose reply starts the first step.
    isRegistering = true;
    DataServer::getInstance()->getServerUserId();
  } else {
    check();
  }
}

// Calls check at once, so steps with nothing to do run through in one nested call until one has to
// wait.
void Top::goToStep(int step) {
  checkStep = step;
  check();
}

void Top::check() {
  DataUser* user = DataUser::getInstance();
  DataServer* server = DataServer::getInstance();
  switch (checkStep) {
    case kStepTutorialLive:
      if (!user->isTutorialEnd && user->tutorialPhase == kTutorialLivePhase) {
        Manager::gotoScene(kMusicSelectSceneId);
        return;
      }
      // This step has no case of its own; it falls to the default branch, which asks for the
      // server info.
      return goToStep(kStepServerInfo);
    case kStepTitleMovie:
      if (user->isTutorialEnd && user->toShowTitleMovie(kTitleSceneId)) {
        Manager::gotoScene(kMovieSceneId);
        return;
      }
      return goToStep(kStepPresentSupport);
    case kStepPresentSupport:
      server->getServerPresentSupport();
      return;
    case kStepLogin: {
      user->eventMissonLoginCheck();
      // The day's login and its login-event stamp are kept together or not at all.
      FieldMap login;
      FieldMap stamp;
      const bool stored = user->inOneChange("login day", [&] {
        login = user->loginCheck();
        if (fieldOf(login, "is_new").asBool()) stamp = user->loginEventCheck(0);
      });
      // The retry enters the login step again, so the chain does not pass it until the day is
      // stored.
      if (!stored) return showStorageFullPopup([this] { goToStep(kStepLogin); });
      if (fieldOf(login, "is_new").asBool()) {
        user->loginBonusResult = login;
        user->loginEventInfo = stamp;
        Manager::gotoScene(kLoginBonusSceneId);
        return;
      }
      return goToStep(kStepFriendSummary);
    }
    case kStepFriendSummary:
      if (user->needFriendSummary) {
        // Cleared before the request, so the summary is not asked for again when the chain comes
        // back to this step.
        user->needFriendSummary = false;
        server->getServerFriendSummary();
        return;
      }
      return goToStep(kStepBackup);
    case kStepBackup:
      if (user->sendBackupCheck()) {
        server->postDataBackup();
        return;
      }
      return goToStep(kStepEventRedirect);
    case kStepEventRedirect:
      if (checkToGotoEventTop()) return;
      return goToStep(kStepNewsVersion);
    case kStepNewsVersion:
      server->getInfoWebVersion();
      return;
    // Waits while the news is open; calling check again here does nothing.
    case kStepNewsOpen:
      return;
    case kStepPin:
      if (AppData::getBool("isServerDataSavingStarted") && !AppData::getBool("isShowPinCodePop")) {
        getUserPinCode();
        return;
      }
      return goToStep(kStepDayOpen);
    case kStepDayOpen:
      if (user->eventStoryDayOpen.empty()) user->eventStoryOpenCheck();
      // Any result other than 0 stops the chain at this step.
      if (checkPersonalStoryDayOpenPopup() != 0) return;
      return goToStep(kStepCampaign);
    case kStepCampaign: {
      const FieldMap banner = DataMaster::getInstance()->getCampaignBannerForTop();
      if (banner.empty()) return goToStep(kStepLoginPass);
      showCampaignPop(banner);
      // Recorded under the banner's own id as soon as it is shown, not when it is closed: id 12
      // with type 0 stores 1 under CAMPAIGN_POP_STATUS_12, and a type above 0 stores 2.
      AppData::setInt("CAMPAIGN_POP_STATUS_" + std::to_string(fieldOf(banner, "ID").asInt()),
                      fieldOf(banner, "TYPE").asInt() > 0 ? 2 : 1);
      return;
    }
    case kStepLoginPass: {
      // Asked once: the answer marks the notice as given.
      const int passNotice = user->getLoginPurchaseNotificationStatus();
      if (passNotice < 1) return goToStep(kStepBanner);
      Manager::playSE("se_gacha_ur", false);
      showLoginPassNotice(passNotice);
      return;
    }
    case kStepBanner:
      setUpBanner();
      // From here on, further calls of check do nothing.
      checkStep = kStepDone;
      return;
    case kStepDone:
      return;
    default:
      getServerInfo();
      return;
  }
}

void Top::onNewsVersions() {
  if (checkStep == kStepNewsOpen) {
    // With the news already open, new versions only concern its panel, which is told if it is
    // still there.
    if (engine::Node* popup = getChildByTag(overlay::kInfoTag)) {
      if (auto* news = dynamic_cast<BaseNode*>(popup->getChildByTag(kNewsPanelTag))) {
        news->eventFromView("onGetInfoWebVersionComplete", nullptr);
      }
    }
    return;
  }
  // A reply at another step is dropped, so the UI is not built a second time.
  if (checkStep != kStepNewsVersion) return;
  setUpUi();
  // Set before the popup is shown, so that a later versions reply goes to the panel.
  checkStep = kStepNewsOpen;
  if (newerPageOnServer()) {
    setCommonHeaderVisible(false);
    showInfoPopup();
  } else {
    goToStep(kStepPin);
  }
}

void Top::eventFromView(std::string name, engine::Ref*) {
  DataServer* server = DataServer::getInstance();
  if (name == "onGetServerUserIdComplete") {
    server->requestToken();
  } else if (name == "onGetRequestTokenComplere") {
    // A token renewed for some other request must not start the chain a second time.
    if (isRegistering) server->postPartyInfo();
  } else if (name == "onPostPartyInfoComplete") {
    // A party info reply outside registration must not restart the chain.
    if (!isRegistering) return;
    isRegistering = false;
    goToStep(kStepTutorialLive);
  } else if (name == "endCheckServerInfo") {
    // The patch check comes before the steps that read master data, such as the campaign banner.
    DataMaster::getInstance()->checkPatch();
    goToStep(kStepTitleMovie);
  } else if (name == "onGetServerPresentSupportComplete") {
    goToStep(kStepLogin);
  } else if (name == "onGetFriendSummaryComplete") {
    goToStep(kStepBackup);
  } else if (name == "onPostDataBackupComplete" || name == "onPostDataBackupNgSend") {
    // Both outcomes lead on, so the chain does not stop when the backup was not sent.
    goToStep(kStepEventRedirect);
  } else if (name == "onGetInfoWebVersionComplete") {
    onNewsVersions();
  } else if (name == "onCloseInfo") {
    closeInfoPopup();
    setCommonHeaderVisible(true);
    setUpBanner();
  } else if (name == "onEndStory") {
    grantStoryReward();
  } else if (name == "onShowLoginPurchaseShop") {
    showLoginPurchaseShopPopup();
  } else if (name == "onToDorm") {
    // A second tap while the scene is changing is ignored.
    if (isLeaving) return;
    isLeaving = true;
    Manager::playSE(Manager::kSePositive, false);
    DataUser::getInstance()->hakoniwaRoom = kDormRoom;
    Manager::gotoScene(kDormSceneId);
  } else if (name == "toLockCommenting") {
    toLockCommenting(isUiShown);
  }
}
