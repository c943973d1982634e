/*
 * Builds the shop hub on the first entry, then swaps its panels in answer to named events. The
 * events reach eventFromView, which moves the leader and pages the tutorial itself and passes
 * other names to handlePanelEvent. That method takes one panel down, puts another up and switches
 * the common header to match. The pointers shopTop, jewelList and campaignList double as the
 * record of what is open, so closing a panel has to null its pointer as well as remove the node.
 */
#include "scenes/gacha/GameShopTopScene.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "framework/Ui.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "scenes/gacha/NodeGameShopCampaign.h"
#include "scenes/gacha/NodeGameShopJewel.h"
#include "scenes/gacha/NodeGameShopTop.h"

namespace {
constexpr int kShopTutorialPhase = 140;
constexpr int kTutorialZ = 999999999;
constexpr int kTutorialTag = 66666666;
constexpr int kPanelZ = 1;
constexpr int kStandPicture = 20;
constexpr float kLeaderDrop = 44;
constexpr float kLeaderShiftX = 560;
constexpr float kLeaderAdjust = 100;
constexpr float kLeaderMoveSeconds = 0.2f;
constexpr const char* kBackground = "image/bg/bg58.png";
constexpr const char* kWideBackground = "image/bg/bg_x0.png";

// This gives "IS_SHOW_TUTORIAL_140". The flag is the scene's only test for a first visit:
// initValues and setUpUi both read it, and setUpUi sets it.
std::string tutorialKey() { return "IS_SHOW_TUTORIAL_" + std::to_string(kShopTutorialPhase); }
}  // namespace

engine::Scene* GameShopTopScene::createScene() { return createSceneWith<GameShopTopScene>(); }

void GameShopTopScene::onEnter() {
  Base::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  // Must run before setUpUi, which sets the first-visit flag; in the other order
  // SYSTEM_ACCESS_TIME would not be written.
  initValues();
  setUpUi();
}

void GameShopTopScene::initValues() {
  // The first visit starts the clock of every campaign with a limit in hours.
  if (AppData::getBool(tutorialKey())) return;
  DataUser* user = DataUser::getInstance();
  // The whole row is read, one field changed and the row written back, so the other fields keep
  // their values.
  FieldMap info = user->userInfo_get();
  info["SYSTEM_ACCESS_TIME"] = std::to_string(usertime::now());
  user->userInfo_update(info);
}

void GameShopTopScene::setUpUi() {
  DataUser* user = DataUser::getInstance();
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  if (user->isWideScreen != 0) {
    engine::Node* wide = ui::sprite(kWideBackground);
    wide->setPosition(centre);
    addChild(wide, 0);
  }
  engine::Node* background = ui::sprite(Manager::getPathServerImage(kBackground));
  background->setPosition(centre);
  addChild(background, 0);
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  const FieldMap leader = user->userChara_get(fieldOf(party, "CHARA_ID_1").asInt());
  leaderImage_ = ui::sprite(
      Manager::getPathServerCharaImage(fieldOf(leader, "CHARA_ID").asInt(), fieldOf(leader, "STATUS").asInt(), kStandPicture));
  // Anchored at its left edge, so leaderRestX_ is where the picture starts, whatever its width. On
  // a screen 1136 wide that is 568 - 560 = 8.
  leaderImage_->setAnchorPoint({0, 0.5f});
  leaderRestX_ = centre.x - kLeaderShiftX;
  leaderImage_->setPosition(leaderRestX_, centre.y - kLeaderDrop);
  // The leader has the same z as the panels and is added before them, which leaves it behind them.
  addChild(leaderImage_, 1);
  showLeaderCharaImg();
  addShopTop();
  showCommonHeader();
  showHomeBtn();
  if (!AppData::getBool(tutorialKey())) {
    // Set as soon as the first page is shown, so leaving halfway through the tutorial does not
    // bring it back on the next visit.
    AppData::setBool(tutorialKey(), true);
    user->tutorialPhase = kShopTutorialPhase;
    user->tutorialStep = 1;
    showTutorialPage();
  }
}

void GameShopTopScene::showTutorialPage() {
  if (NodeCommonTutorial* page = NodeCommonTutorial::createWithParent(this, FieldMap{})) addChild(page, kTutorialZ, kTutorialTag);
}

void GameShopTopScene::showLeaderCharaImg() {
  if (!leaderImage_) return;
  leaderImage_->stopAllActions();
  // Jumps one screen width to the left first, so the slide-in starts from outside even if the
  // leader is already at rest. With a rest of 8 and a width of 1136 it starts at -1128.
  leaderImage_->setPositionX(leaderRestX_ - visibleSize.width);
  leaderImage_->runAction(engine::MoveTo::create(kLeaderMoveSeconds, {leaderRestX_, leaderImage_->getPositionY()}));
}

void GameShopTopScene::hideLeaderCharaImg() {
  if (!leaderImage_) return;
  leaderImage_->stopAllActions();
  leaderImage_->runAction(
      engine::MoveTo::create(kLeaderMoveSeconds, {leaderRestX_ - visibleSize.width, leaderImage_->getPositionY()}));
}

void GameShopTopScene::adjustLeaderCharaImg(int back) {
  if (!leaderImage_) return;
  // Both targets are counted from the resting place and not from where the leader is now, so
  // repeated calls do not add up: with a rest of 8, back 0 gives -92 every time.
  const float x = back == 0 ? leaderRestX_ - kLeaderAdjust : leaderRestX_;
  // A slide may still be running; without this stop two moves would pull the picture to different
  // places.
  leaderImage_->stopAllActions();
  leaderImage_->runAction(engine::MoveTo::create(kLeaderMoveSeconds, {x, leaderImage_->getPositionY()}));
}

void GameShopTopScene::addShopTop() {
  // Makes a call with the shop top already open a rebuild instead of a second copy on top.
  removeShopTop();
  shopTop = NodeGameShopTop::createWithParent(this);
  if (!shopTop) return;
  shopTop->setAnchorPoint({0, 0});
  shopTop->setPosition(0, 0);
  addChild(shopTop, kPanelZ);
}

void GameShopTopScene::removeShopTop() {
  if (!shopTop) return;
  shopTop->removeFromParent();
  shopTop = nullptr;
}

void GameShopTopScene::addJewelList() {
  closeShopPurchasePopup();
  if (jewelList) jewelList->removeFromParent();
  // Overwrites the pointer to the list just removed; if creation fails it becomes null and the
  // other methods treat the list as closed.
  jewelList = NodeGameShopJewel::createWithParent(this);
  if (!jewelList) return;
  jewelList->setAnchorPoint({0, 0});
  jewelList->setPosition(0, 0);
  addChild(jewelList, kPanelZ);
}

void GameShopTopScene::addCampaignList() {
  closeCampaignPurchasePopup();
  if (campaignList) campaignList->removeFromParent();
  // Reads selectedCampaignId_, so that must be set beforehand. After a purchase the same id builds
  // the list anew.
  campaignList = NodeGameShopCampaign::createWithParent(this, selectedCampaignId_);
  if (!campaignList) return;
  campaignList->setPosition(0, 0);
  addChild(campaignList, kPanelZ);
}

void GameShopTopScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "showLeaderCharaImg") {
    showLeaderCharaImg();
  } else if (name == "hideLeaderCharaImg") {
    hideLeaderCharaImg();
  } else if (name == "adjustLeaderCharaImg") {
    adjustLeaderCharaImg(0);
  } else if (name == "adjustBackLeaderCharaImg") {
    adjustLeaderCharaImg(1);
  } else if (name == "onTutorialNext") {
    // The old page goes before the next is added, since both carry the same tag. setUpUi starts at
    // step 1, so the first call moves to step 2 and shows another page, and the second call only
    // removes it.
    removeChildByTag(kTutorialTag);
    DataUser* user = DataUser::getInstance();
    if (user->tutorialStep <= 1) {
      ++user->tutorialStep;
      showTutorialPage();
    }
  } else if (name == "onCloseLoginPurchaseShopPopup" || name == "onClosePremiumShopPopup") {
    if (shopTop) shopTop->showNodes("onEndShowNodes");
  } else {
    // The result is not used: a name that neither method knows is dropped without a sound.
    handlePanelEvent(name, sender);
  }
}

// Returns true for each name it knows, even when the panel concerned is closed and nothing
// happens.
bool GameShopTopScene::handlePanelEvent(const std::string& name, engine::Ref* sender) {
  if (name == "onJewel") {
    removeShopTop();
    addJewelList();
    setCommonHeaderVisible(false);
  } else if (name == "onCampaign") {
    // The tag of the tapped node is the campaign's id. A sender that is no node leaves the earlier
    // choice in place.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) selectedCampaignId_ = node->getTag();
    removeShopTop();
    addCampaignList();
    setCommonHeaderVisible(false);
  } else if (name == "backToTopFromJewel") {
    closeShopPurchasePopup();
    if (jewelList) jewelList->removeFromParent();
    // addShopTop does not touch the list's pointer, so it is nulled here; left as it was, a later
    // onBuyFromJewel would read a removed node.
    jewelList = nullptr;
    addShopTop();
    setCommonHeaderVisible(true);
  } else if (name == "backToTopFromCampaign") {
    closeCampaignPurchasePopup();
    if (campaignList) campaignList->removeFromParent();
    campaignList = nullptr;
    addShopTop();
    showLeaderCharaImg();
    setCommonHeaderVisible(true);
  } else if (name == "onCloseJewelBreakDown") {
    addShopTop();
    showLeaderCharaImg();
    setCommonHeaderVisible(true);
  } else if (name == "onBuyFromJewel") {
    // The chosen product is kept on the list itself, so there is nothing to buy once the list is
    // closed.
    if (jewelList) showShopPurchasePopup(jewelList->chosenProductId);
  } else if (name == "onBuyFromCampaign") {
    if (campaignList) {
      showCampaignPurchasePopup(campaignList->chosenProductId, selectedCampaignId_, campaignList->chosenSubId);
    }
  } else if (name == "onCampaignPurchaseFinish") {
    addCampaignList();
  } else if (name == "onSpCampaignPurchaseFinish") {
    addShopTop();
  } else {
    return false;
  }
  return true;
}
