/*
 * Draws the title and steers the player from the first tap to the home screen, the tutorial or the
 * resource repair. A tap runs through tapToStart, the terms and the data-saving offer to goNext,
 * which asks for the server check. Its answer returns as endCheckServerInfo, and
 * isSkipResourceDownload decides what it was for: prepareDatabase for a normal start, or
 * onSkippedCheck for a backup or a code entry. The flag must therefore be set before
 * getServerInfo. Popups and panels answer by event name through eventFromView, and the AppData
 * keys carry a transfer or an agreement over to later starts.
 */
#include "scenes/entry/TitleScene.h"

#include <initializer_list>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"

namespace {

constexpr int kHomeSceneId = 0;
constexpr int kTutorialSceneId = 3;
constexpr int kResourceManageSceneId = 999;
constexpr int kAgreementKind = 30;
constexpr int kDisagreedKind = 31;
constexpr int kCodeSentKind = 34;
constexpr int kSecondTitleFrom = 8;
constexpr int kReviewSystemMode = 2;
constexpr int kCodeLifetimeSeconds = 86399;
constexpr int kCardReportEventId = 9000;
constexpr const char* kAppVersion = "2.0.1";
constexpr const char* kBgFallback = "image/bg/bg_title.png";
constexpr const char* kTapFallback = "image/system/txt_taptostart.png";
constexpr float kBlinkSeconds = 1.0f;
constexpr float kVersionFontSize = 20;
constexpr engine::Size kVersionBox{300, 30};
constexpr float kWideLogoShift = 40;
constexpr float kTapDrop = 220;
constexpr float kPopupScaleSeconds = 0.1f;
constexpr int kDataSavingButtonZ = 2;
constexpr int kDataSavingButtonTag = 200;
constexpr float kNeverScale = 0.9f;

// RANDOM_TITLE is drawn from 0 to 9 by the splash scene, so 8 and 9 mean the second title.
// Background, start button and voice all ask here and so stay matched.
bool isSecondTitle() { return AppData::getInt("RANDOM_TITLE") >= kSecondTitleFrom; }

bool exists(const std::string& path) { return !engine::FileUtils::getInstance().fullPathForFilename(path).empty(); }

// The downloaded picture when it is there, else the packaged fallback.
std::string serverImageOr(const std::string& path, const char* fallback) {
  const std::string found = Manager::getPathServerImage(path);
  return exists(found) ? found : fallback;
}

std::string backgroundPath() {
  // A picture named by the master data goes before the random choice.
  const FieldMap open = DataMaster::getInstance()->getOpenTitleImg();
  if (!open.empty()) return serverImageOr("image/bg/" + fieldOf(open, "IMG").asString(), kBgFallback);
  return serverImageOr(isSecondTitle() ? "image/bg/title1_2.png" : "image/bg/title1_1.png", kBgFallback);
}

std::string tapToStartPath() {
  const FieldMap open = DataMaster::getInstance()->getOpenStartBtn();
  if (!open.empty()) return serverImageOr("image/home/" + fieldOf(open, "START_BTN").asString(), kTapFallback);
  return isSecondTitle() ? Manager::getPathServerImage("image/home/txt_taptostart2.png") : kTapFallback;
}

int now() { return static_cast<int>(engine::Clock::now()); }

// The server account of a player whose tutorial starts over: empty when there is none.
std::string registeredUserId() {
  const std::string id = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  // The text that stands for null counts as no account, so it is not carried into a rebuilt
  // database as if it were an id.
  return id == userdb::kNullText ? std::string() : id;
}

// A rebuilt database keeps the account, so the home screen registers no second player.
void keepRegistration(const std::string& userId) {
  if (userId.empty()) return;
  // The whole record is read, changed in one field and written back, so that the other fields keep
  // the values the rebuilt database gave them.
  FieldMap info = DataUser::getInstance()->userInfo_get();
  info["USER_ID"] = userId;
  DataUser::getInstance()->userInfo_update(info);
}

}  // namespace

engine::Scene* TitleScene::createScene() { return createSceneWith<TitleScene>(); }

TitleScene::~TitleScene() {
  // The listener's callback holds this scene's bare pointer, so it must not outlive the scene. It
  // is null if onEnter has not run.
  if (touchListener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
  // The list holds the addresses of the members, not copies of the pointers, because removePanel
  // takes the slot itself by reference.
  for (BaseNode** panel : {&codeInputPanel, &codeErrorPanel, &codeConfirmPanel, &issuePanel, &issueConfirmPanel,
                           &issueCompletePanel, &issueFinishPanel}) {
    removePanel(*panel);
  }
}

void TitleScene::onEnter() {
  Base::onEnter();
  setUpUi();
  setListener();
  // While the broken store holds the title, a pending transfer is not looked at.
  if (!holdForBrokenStore()) checkPendingTransfer();
}

void TitleScene::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const bool wide = DataUser::getInstance()->isWideScreen == 1;

  engine::Node* background = ui::sprite(backgroundPath());
  background->setPosition({w / 2, h / 2});
  addChild(background);

  engine::Label* version = Manager::getCommonLbl(kVersionFontSize);
  version->setTextColor(Manager::hexToColor("ffffff", 255));
  version->setAlignment(engine::TextHAlignment::RIGHT);
  version->setDimensions(kVersionBox.width, kVersionBox.height);
  char text[64];
  std::snprintf(text, sizeof text, "Ver%s_%d", kAppVersion, Manager::getLocalDownloadedResVersion());
  version->setString(text);
  version->setPosition({w - 320, h - 50});
  addChild(version);

  // On a wide screen the two logo pictures stand 40 to either side of the centre, the left one to
  // the right and the right one to the left; otherwise both are centred.
  engine::Node* logoLeft = ui::sprite("image/bg/title0_1.png");
  logoLeft->setPosition({wide ? w / 2 + kWideLogoShift : w / 2, h / 2});
  addChild(logoLeft);
  engine::Node* logoRight = ui::sprite("image/bg/title0_2.png");
  logoRight->setPosition({wide ? w / 2 - kWideLogoShift : w / 2, h / 2});
  addChild(logoRight);

  engine::Node* tap = ui::imageButton(tapToStartPath(), [this](engine::Ref* sender) { tapToStart(sender); });
  tap->setPosition({w / 2, h / 2 - kTapDrop});
  // One second in and one second out, repeated for as long as the button stands.
  tap->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds),
                                                                        engine::FadeOut::create(kBlinkSeconds))));
  addChild(tap);
  addSmallButtons();
}

// A column at the lower left: repair, transfer code, terms.
void TitleScene::addSmallButtons() {
  const float h = visibleSize.height;
  const bool wide = DataUser::getInstance()->isWideScreen == 1;
  const float x = wide ? 164 : 88;
  // Measured from the top on a wide screen and from the middle otherwise. With a height of 640 the
  // lowest button is at 68 or at 32, and the others follow 48 apart: 68, 116, 164.
  const float bottom = wide ? h - 572 : h / 2 - 288;
  positionTable["btn_resource"] = {x, bottom};
  positionTable["btn_migrate"] = {x, bottom + 48};
  positionTable["btn_policy"] = {x, bottom + 96};

  engine::Node* repair =
      ui::imageButton("image/system/btn_recover.png", [this](engine::Ref* sender) { gotoResourceMan(sender); });
  repair->setPosition(gcp("btn_resource"));
  addChild(repair);
  engine::Node* policy =
      ui::imageButton("image/system/btn_policy.png", [this](engine::Ref* sender) { onPolicyButton(sender); });
  policy->setPosition(gcp("btn_policy"));
  addChild(policy);
  // Bare pointers to children of the scene: a button taken off the scene must leave this list too,
  // since setSmallButtonsVisible uses each entry unchecked.
  smallButtons_ = {repair, policy};
  if (offersCodeEntry()) {
    engine::Node* migrate = ui::imageButton("image/migration/btn_continue_code.png",
                                            [this](engine::Ref* sender) { tapToMigration(sender); });
    migrate->setPosition(gcp("btn_migrate"));
    addChild(migrate);
    smallButtons_.push_back(migrate);
  }
}

// The data-saving popup's own buttons take the lower left while it stands: the title's
// column gives way, so that one popup reads over the dimmed screen.
void TitleScene::setSmallButtonsVisible(bool visible) {
  for (engine::Node* button : smallButtons_) button->setVisible(visible);
}

// Not on a device that has taken a transfer or issued a code, nor in store review.
bool TitleScene::offersCodeEntry() {
  return AppData::getInt("continueCodeTargetDevice") == 0 && AppData::getInt("continueCodeOrgDevice") == 0 &&
         AppData::getInt("presystemMode") != kReviewSystemMode;
}

void TitleScene::setListener() {
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  // A touch that reaches the scene itself counts as a start tap, with no sender. Returning true
  // claims the touch.
  touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    tapToStart(nullptr);
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

// An unfinished transfer comes first. After that the age of an issued code decides: one issued at
// second 1000000 still brings the popup at 1086399, and from 1086400 on a server check without
// downloads. A start time of 0 is kept out of the popup by the test for at least 1.
void TitleScene::checkPendingTransfer() {
  const int issued = AppData::getInt("continueCodeStart");
  const bool issuedHere = AppData::getInt("continueCodeOrgDevice") == 1;
  if (AppData::getBool("isMigrationDo")) {
    getServerInfo();
  } else if (issuedHere && issued >= 1 && issued + kCodeLifetimeSeconds >= now()) {
    showPopup({{"type", kCodeSentKind}});
  } else if (issuedHere && issued + kCodeLifetimeSeconds < now()) {
    isSkipResourceDownload = true;
    getServerInfo();
  }
}

// The order of the tests is the order of precedence: an unreadable store, a transfer to finish, a
// code issued here, and only then an ordinary start. Each of the first three ends the tap.
void TitleScene::tapToStart(engine::Ref* sender) {
  if (holdForBrokenStore()) return;
  if (AppData::getBool("isMigrationDo")) {
    // The code typed earlier is taken from AppData, so the transfer can be resumed after a restart
    // without typing it again.
    DataServer::getInstance()->postMigrationCode(
        {{"MIGRATION_CODE", AppData::getString("inputContinueCode")}, {"FINISH", 0}, {"DO", 1}});
    return;
  }
  if (AppData::getInt("continueCodeOrgDevice") == 1) {
    DataServer::getInstance()->checkMigrated();
    return;
  }
  if (DataUser::getInstance()->isTutorialEnd) {
    // A tap on the bare screen has a null sender, and the cast then gives null as well.
    btnEffect(dynamic_cast<engine::Node*>(sender));
    if (AppData::getInt("toShowPPupdateflag1") != 0) {
      normalStep();
      return;
    }
    // A finished player who has not yet agreed falls through to the terms. The mark makes
    // onAgreement go on with normalStep, where a new player goes to goNext.
    isPolicyUpdate = true;
  }
  Manager::playSE(Manager::kSePositive, false);
  showAgreementConfirmPop(false);
}

void TitleScene::showAgreementConfirmPop(bool isAgreed) {
  // Marks the terms as part of the start, not a mere look: when their panel closes,
  // onCloseAgreement brings this question back with isAgreed true.
  isPolicyView = false;
  showPopup({{"type", kAgreementKind},
             {"negativeSelector", "onAgreementCancel"},
             {"positiveSelector", "onAgreement"},
             {"isAgreed", isAgreed},
             {"negativeBtnTitle", ""},
             {"positiveBtnTitle", ""}});
}

void TitleScene::normalStep() {
  // Saving already started, or the offer refused for good: either one skips the popup.
  if (AppData::getBool("isServerDataSavingStarted") || AppData::getBool("notShowDataSavingPopup")) {
    goNext();
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  showDataSavingPop();
}

void TitleScene::showDataSavingPop() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const popup::Frame frame = popup::openOnce(this, kDataSavingTag);
  // Without a dim layer there is no popup to fill. The return comes before the column is hidden,
  // as no new popup would be there to bring it back.
  if (!frame.dim) return;
  setSmallButtonsVisible(false);
  engine::Node* title = ui::sprite("image/another/security_popup_title.png");
  title->setPosition({w / 2, h / 2});
  frame.content->addChild(title);

  // The references captured here serve only while this method runs. The tap handler outlives it,
  // so onTap is moved into the button's own closure.
  auto addButton = [&](const char* image, engine::Vec2 position, std::function<void()> onTap) {
    engine::Node* button = ui::imageButton(image, [onTap = std::move(onTap)](engine::Ref*) { onTap(); });
    button->setPosition(position);
    frame.content->addChild(button, kDataSavingButtonZ, kDataSavingButtonTag);
    return button;
  };
  const bool wide = DataUser::getInstance()->isWideScreen == 1;
  engine::Node* never = addButton("image/another/btn_security_never.png",
                                  wide ? engine::Vec2(196, 74) : engine::Vec2(120, h / 2 - 290), [this] {
                                    closeDataSavingPop();
                                    // This answer is kept, and normalStep asks no more. The plain
                                    // no below stores nothing, so the offer returns at a later
                                    // start.
                                    AppData::setBool("notShowDataSavingPopup", true);
                                    Manager::playSE(Manager::kSeNegative, false);
                                    goNext();
                                  });
  // The picture shrinks about its own centre, where its place puts it.
  ui::buttonItem(never)->setScale(kNeverScale);
  addButton("image/another/btn_security_no.png", {w / 2 - 130, h / 2 - 240}, [this] {
    closeDataSavingPop();
    Manager::playSE(Manager::kSeNegative, false);
    goNext();
  });
  addButton("image/another/btn_security.png", {w / 2 + 130, h / 2 - 240}, [this] {
    closeDataSavingPop();
    Manager::playSE(Manager::kSePositive, false);
    // Both marks are needed before the check: the skip flag leads its answer to onSkippedCheck,
    // and the choice makes that post the backup.
    isDataSavingChosen = 1;
    isSkipResourceDownload = true;
    getServerInfo();
  });
  // The content starts at nothing and grows to full size in a tenth of a second.
  frame.content->setScale(0);
  frame.content->runAction(engine::ScaleTo::create(kPopupScaleSeconds, 1));
}

// Removed on the next frame: the button that asks for it is still running its tap.
void TitleScene::closeDataSavingPop() {
  setSmallButtonsVisible(true);
  if (engine::Node* layer = getChildByTag(kDataSavingTag)) {
    // removeFromParent gives up the parent's reference. The extra one, taken before it and left to
    // the autorelease pool, keeps the button and its closure alive while the handler goes on to
    // use its captured scene pointer.
    layer->retain();
    layer->autorelease();
    layer->removeFromParent();
  }
}

void TitleScene::tapToMigration(engine::Ref*) {
  Manager::playSE(Manager::kSePositive, false);
  // With the skip flag up and no data saving chosen, the answer to this check opens the code entry
  // in onSkippedCheck.
  isSkipResourceDownload = true;
  getServerInfo();
}

void TitleScene::gotoResourceMan(engine::Ref*) { Manager::gotoScene(kResourceManageSceneId); }

void TitleScene::onPolicyButton(engine::Ref*) {
  // Marks a mere look at the terms, so that closing them does not bring up the agreement question.
  isPolicyView = true;
  Manager::playSE(Manager::kSePositive, false);
  showAgreementPopup();
}

void TitleScene::goNext() {
  playTitleVoice();
  // The same test as in ResourceManageScene::onEnter, so that scene starts its repair at once,
  // without asking.
  if (AppData::getBool("isNeedToCheckResourceManage") ||
      (DataUser::getInstance()->isTutorialEnd && Manager::getLocalDownloadedTutorialVersion() == 0)) {
    Manager::gotoScene(kResourceManageSceneId);
    return;
  }
  getServerInfo();
}

void TitleScene::playTitleVoice() {
  const bool second = isSecondTitle();
  // The second title draws girl 11 or 12 with variant 1 or 2, the first title girl 1 to 8 with
  // variant 1 to 3, as in title/title_girl7_2. A recording that is not on the device is replaced
  // by title_all.
  const int girl = second ? 11 + static_cast<int>(engine::Random::next() % 2)
                          : 1 + static_cast<int>(engine::Random::next() % 8);
  const int variant = 1 + static_cast<int>(engine::Random::next() % (second ? 2 : 3));
  char name[48];
  std::snprintf(name, sizeof name, "title/title_girl%d_%d", girl, variant);
  if (engine::FileUtils::getInstance().isFileExist(Manager::soundPath(name, Manager::kSoundVoice, false))) {
    Manager::playVOICE(name, false);
  } else {
    Manager::playVOICE("title/title_all", true);
  }
}

void TitleScene::onServerInfoChecked() {
  if (isSkipResourceDownload) {
    onSkippedCheck();
  } else {
    prepareDatabase();
  }
}

void TitleScene::prepareDatabase() {
  DataUser* user = DataUser::getInstance();
  const bool transfer = AppData::getBool("isMigrationDo");
  // A transfer keeps the device's own player until its data has come and been restored over
  // it, all or nothing: a refused or lost execution leaves the device as it was.
  const bool rebuild = !user->isTutorialEnd || (transfer && !user->sqliteHoldsPlayer());
  // Read before the rebuild replaces the database. A transfer brings its own account, so nothing
  // is carried over then.
  const std::string registered = rebuild && !transfer ? registeredUserId() : std::string();
  // Failed steps are logged and do not stop the start by themselves; after a rebuild, what counts
  // is whether the store holds a player.
  for (const int step : user->prepareDatabase(rebuild)) engine::logError("database step %d failed", step);
  // A new database the device could not write holds no player to go on with.
  if (rebuild && !user->sqliteHoldsPlayer()) {
    closeLoading();
    // The popup is handed this whole method as its action, so the rebuild is tried again from the
    // beginning.
    return showStorageFullPopup([this] { prepareDatabase(); });
  }
  // Does nothing when the id is empty, which covers a transfer and a database that was not
  // rebuilt.
  keepRegistration(registered);
  if (transfer) {
    // The execution goes as from a new device, without this player's tokens.
    AppData::setString("accessToken", "");
    AppData::setString("secretToken", "");
    executeTransfer();
    return;
  }
  // Tested after the transfer branch: a new device taking a transfer has no finished tutorial
  // either and must not be sent to it.
  if (!user->isTutorialEnd) {
    engine::log("goto isTutorialEnd");
    Manager::gotoScene(kTutorialSceneId);
    Manager::playBGM("bgm_title", true, true);
    return;
  }
  if (AppData::getBool("isAdjustUserData4")) {
    engine::log("goto top");
    Manager::gotoScene(kHomeSceneId);
    return;
  }
  // A one-off report: three card counts travel in the fields of a score. The home screen waits for
  // onPostScoreOldComplete, which sets isAdjustUserData4 so that later starts go straight there.
  DataServer::getInstance()->postScoreOld({{"EVENT_ID", kCardReportEventId},
                                           {"MUSIC_ID", AppData::getInt("SAVED_1_2_4_ISSUE_CARD_COUNT")},
                                           {"DIFFICULTY", AppData::getInt("SAVED_1_2_4_ISSUE_CARD_SOLD_COUNT")},
                                           {"SCORE", AppData::getInt("SAVED_1_2_4_ISSUE_CARD_MIXED_COUNT")}});
}

// The backup and the code entry ride on a check that downloads nothing.
void TitleScene::onSkippedCheck() {
  // Used up by this one answer; left standing, it would turn the next ordinary start away from
  // prepareDatabase.
  isSkipResourceDownload = false;
  if (isDataSavingChosen == 1) {
    // Set as the backup is sent, so normalStep does not offer data saving again.
    AppData::setBool("isServerDataSavingStarted", true);
    DataServer::getInstance()->postDataBackup();
  } else if (AppData::getInt("continueCodeTargetDevice") == 0 && AppData::getInt("continueCodeOrgDevice") == 0) {
    showMigrationPop();
  }
}

void TitleScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "endCheckServerInfo") {
    onServerInfoChecked();
  } else if (name == "onPostScoreOldComplete") {
    AppData::setBool("isAdjustUserData4", true);
    Manager::gotoScene(kHomeSceneId);
  } else if (name == "onCloseAgreement") {
    // The terms panel has gone; its dimming layer would stay over the title and take every touch.
    closeAgreementPopup();
    // After a look from the terms button nothing more follows; during the start the question
    // returns, now marked as read.
    if (!isPolicyView) showAgreementConfirmPop(true);
  } else if (name == "onCloseAgreementForce") {
    showAgreementConfirmPop(false);
  } else if (name == "onAgreementCancel") {
    // Refusing does not end the start: the popup's button sends onCloseAgreementForce, which asks
    // again with isAgreed false.
    showPopup({{"type", kDisagreedKind}, {"positiveSelector", "onCloseAgreementForce"}, {"positiveBtnTitle", ""}});
  } else if (name == "onAgreement") {
    // Not kept, the terms would be asked again at every start: the player hears why.
    if (!AppData::setInt("toShowPPupdateflag1", 1)) {
      // The retry sends the same event again, so the agreement is stored before anything goes on.
      return showStorageFullPopup([this] { eventFromView("onAgreement", nullptr); });
    }
    // A finished player who agreed to the terms anew still gets the data-saving offer; a new
    // player goes on without it.
    if (isPolicyUpdate) {
      normalStep();
    } else {
      Manager::tutorialGA("id_0");
      goNext();
    }
  } else if (name == "onCloseUserPinCodePop") {
    // Closing this popup resumes the start at the point after the offers.
    goNext();
  } else if (!onTransferEvent(name) && !onBrokenStoreEvent(name)) {
    // Reached when neither helper has taken the event. The name is moved only now, because both of
    // them read it first.
    Base::eventFromView(std::move(name), sender);
  }
}
