/*
 * Builds two cards side by side, saving on the left and transfer on the right, and chooses both
 * from stored flags and user data while init runs, so a later change shows on a newly built panel.
 * Taps that leave the panel call hideNodes with an event name, and eventFromView hands the two
 * leaving names to the scene through the base panel. The saving question goes through a scene
 * popup instead. While it is open, isActing holds back the saving and issue buttons, and the
 * popup's cancel event releases them.
 */
#include "scenes/entry/NodeGameMenuMigration.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "net/DataServer.h"

namespace {

constexpr int64_t kTransferPause = 604800;  // seven days between two transfers to one device
constexpr float kCardScale = 0.9f;
constexpr float kSavingOnShift = 284;
constexpr float kButtonDrop = 240;
constexpr float kOkDrop = 270;
constexpr engine::Vec2 kBackOffset{-488, 270};
constexpr float kNoticeFontSize = 22;
constexpr float kNoticeLineHeight = 28;
constexpr float kNoticeKerning = -0.5f;
constexpr engine::Size kNoticeBox{460, 280};
constexpr engine::Vec2 kNoticeAt{60, -32};

}  // namespace

NodeGameMenuMigration* NodeGameMenuMigration::createWithParent(Base* scene) {
  return createNode<NodeGameMenuMigration>(scene);
}

// slideIn comes last because the slide lists are filled while setUpUi adds the header, cards and
// buttons.
bool NodeGameMenuMigration::init() {
  if (!NodeMigrationPanel::init()) return false;
  setUpUi();
  slideIn();
  return true;
}

// The flag is set before the backup is posted and does not wait for an answer, so a panel built
// right after this call already shows the PIN card.
void NodeGameMenuMigration::startDataSaving() {
  AppData::setBool("isServerDataSavingStarted", true);
  DataServer::getInstance()->postDataBackup();
}

std::string NodeGameMenuMigration::waitingText(int64_t transferDone) {
  // Example: a transfer done on 28 March at 10:05 local time gives 4月4日10時5分, if no clock change
  // falls between. tm_mon counts from 0, hence the + 1, and %i pads nothing.
  const std::tm next = engine::Clock::localTime(transferDone + kTransferPause);
  return engine::formatText(
      "データの引き継ぎは7日以上期間をあけてから\n利用が可能です。\n\n%i月%i日%i時%i分以降にご利用下さい。",
      next.tm_mon + 1, next.tm_mday, next.tm_hour, next.tm_min);
}

void NodeGameMenuMigration::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  layIssueFrame();
  addButton("image/system/btn_back.png", engine::Vec2(w / 2, h / 2) + kBackOffset,
            [this](engine::Ref* sender) { onBack(sender); }, true);
  const bool savingOn = AppData::getBool("isServerDataSavingStarted");
  addSavingCard(w / 2 - kSavingOnShift);
  // With saving on, the cards stand 284 to each side of the middle. With saving off, the right
  // card moves to three quarters of the width: at width 1280 that is 960 instead of 924.
  addTransferCard(w / 2 + (savingOn ? kSavingOnShift : w / 4));
}

void NodeGameMenuMigration::addSavingCard(float x) {
  const float h = visibleSize.height;
  if (AppData::getBool("isServerDataSavingStarted")) {
    addCard("image/another/security_popup2.png", {x, h / 2}, kCardScale);
    addButton("image/another/btn_passcode.png", {x, h / 2 - kButtonDrop}, [this](engine::Ref* sender) { onPinCode(sender); });
  } else {
    addCard("image/another/security_popup1.png", {x, h / 2}, kCardScale);
    addButton("image/another/btn_security.png", {x, h / 2 - kButtonDrop},
              [this](engine::Ref* sender) { onDataSaving(sender); });
  }
}

void NodeGameMenuMigration::addTransferCard(float x) {
  const float h = visibleSize.height;
  const DataUser* user = DataUser::getInstance();
  const int64_t now = engine::Clock::now();
  // The wait is tested first, so it wins over the tutorial and switch cards. The - 1 keeps the
  // limit in step with the notice: for a transfer done at 1000000 the last blocked second is
  // 1604799, and at 1604800, the time waitingText names, the other branches are tried.
  if (user->continueCodeTargetDevice == 1 && user->continueCodeDone + kTransferPause - 1 >= now) {
    engine::Node* noticeCard = addCard("image/migration/popup_send7.png", {x, h / 2}, kCardScale);
    engine::Label* notice = Manager::getCommonLbl(static_cast<int>(kNoticeFontSize));
    notice->setTextColor({0, 0, 0, 255});
    notice->setLineHeight(kNoticeLineHeight);
    notice->setDimensions(kNoticeBox.width, kNoticeBox.height);
    notice->setAdditionalKerning(kNoticeKerning);
    notice->setString(waitingText(user->continueCodeDone));
    // As a child of the card the notice slides with it and takes its 0.9 scale, so the 460 by 280
    // box appears as 414 by 252.
    notice->setPosition(kNoticeAt);
    noticeCard->addChild(notice);
  } else if (!AppData::getBool("isTutorialEnd")) {
    // Before the tutorial ends, the button under the card runs onCancel, which leads back and not
    // on to the confirm panel.
    addCard("image/migration/popup_send8.png", {x, h / 2}, kCardScale);
    addButton("image/another/btn_ok.png", {x, h / 2 - kOkDrop}, [this](engine::Ref* sender) { onCancel(sender); });
  } else if (user->continueCode != 0) {
    addCard("image/migration/popup_send1.png", {x, h / 2}, kCardScale);
    addButton("image/migration/btn_hakkou.png", {x, h / 2 - kButtonDrop}, [this](engine::Ref* sender) { onOK(sender); });
  } else {
    // With continueCode at 0 the card gets no button; the back button from setUpUi is still there.
    addCard("image/migration/popup_send6.png", {x, h / 2}, kCardScale);
  }
}

void NodeGameMenuMigration::onBack(engine::Ref* sender) {
  if (!takeTap()) return;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("backToTopFromMigration");
}

void NodeGameMenuMigration::onPinCode(engine::Ref*) {
  Manager::playSE(Manager::kSePositive, false);
  if (parentScene) parentScene->getUserPinCode();
}

void NodeGameMenuMigration::onDataSaving(engine::Ref* sender) {
  // Uses isSliding and not takeTap because the panel stays in place behind the popup. isActing is
  // the lock here, and onDataSavingCancel opens it again.
  if (isSliding() || isActing) return;
  isActing = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  if (!parentScene) return;
  parentScene->showPopup({{"type", 1},
                          {"title", "データ保証"},
                          {"message", "データ保証を開始しますか？"},
                          {"negativeSelector", "onDataSavingCancel"},
                          {"positiveSelector", "onDataSavingStart"}});
}

void NodeGameMenuMigration::onOK(engine::Ref*) {
  // isActing is tested before takeTap on purpose: the other way round, a tap refused because of
  // isActing would already have set isAnimating although no slide follows.
  if (isActing || !takeTap()) return;
  isActing = true;
  Manager::playSE(Manager::kSePositive, false);
  hideNodes("nextFromMigration");
}

void NodeGameMenuMigration::onCancel(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("backToTopFromMigration");
}

void NodeGameMenuMigration::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onDataSavingCancel") {
    isActing = false;
  } else if (name == "backToTopFromMigration" || name == "nextFromMigration") {
    NodeMigrationPanel::eventFromView(std::move(name), sender);
  }
}
