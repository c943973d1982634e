/*
 * Shows the purchasable jewel packs in a scrolling column beside a frame that follows the player's
 * jewel balance. The list is built once on entry, and update then compares the balance with the
 * label on each frame, so a purchase shows up without rebuilding anything. A buy button's tag is
 * its index in rows; onBuy turns it into chosenProductId and sends the panel to the parent scene.
 * Going back slides the panel out, and the scene hears of it through eventFromView.
 */
#include "scenes/gacha/NodeGameShopJewel.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonPurchase.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr float kListWidth = 607;
constexpr float kListHeight = 501;
constexpr float kRowHeight = 167;
constexpr float kListShiftX = 220;
constexpr float kListDrop = 280;
constexpr engine::Vec2 kBuyOnRow{490, 46};
constexpr engine::Vec2 kBalanceFrameShift{-72, 293};
constexpr const char* kHeader = "image/shop/header_corejuel.png";
constexpr const char* kBalanceFrame = "image/shop/frame_jewel.png";
constexpr const char* kBuyImage = "image/shop/btn_buy.png";
}  // namespace

NodeGameShopJewel* NodeGameShopJewel::createWithParent(Base* scene) { return createForScene<NodeGameShopJewel>(scene); }

void NodeGameShopJewel::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  setUpUi();
  // Scheduled after setUpUi, which creates the balance label that update writes to.
  scheduleUpdate();
}

void NodeGameShopJewel::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, kHeader, 328);
  storylist::addBackButton(*this, [this] { onBack(nullptr); });
  engine::Node* frame = ui::sprite(Manager::getPathServerImage(kBalanceFrame));
  frame->setAnchorPoint({0, 1});
  frame->setPosition(visibleSize.width / 2 + kBalanceFrameShift.x, visibleSize.height / 2 + kBalanceFrameShift.y);
  panelLayer->addChild(frame, 3);
  slideRightNodes.push_back(frame);
  const engine::Size frameSize = frame->getContentSize();
  // The label starts empty and gets its text on the first update.
  balance_ = itemframe::rowLabel(20, {200, 30}, engine::TextHAlignment::RIGHT, "000000",
                                 {frameSize.width - 200 - 16, (frameSize.height - 30) / 2 + 8 - 8}, "");
  frame->addChild(balance_, 2);
  setUpList();
  setOutPosition();
  showNodes("onEndShowNodes");
  if (!parentScene) return;
  parentScene->closeShopPurchasePopup();
  parentScene->addChild(NodeCommonPurchase::createWithParent(parentScene, FieldMap{}), -999999, overlay::kShopHiddenTag);
}

void NodeGameShopJewel::setUpList() {
  rows = DataMaster::getInstance()->getPurchaseList();
  // The window holds three rows (3 * 167 = 501). Fewer rows keep that height, so a short list
  // still starts at the top of the window.
  const float height = std::max(kListHeight, static_cast<float>(rows.size()) * kRowHeight);
  engine::Node* inner = engine::Node::create();
  inner->setContentSize({kListWidth, height});
  for (size_t k = 0; k < rows.size(); ++k) {
    engine::Node* picture =
        ui::sprite(Manager::getPathServerImage("image/shop/" + fieldOf(rows[k], "IMAGE").asString() + ".png"));
    // y counts down from the top: 4 rows make a height of 668, which puts the first at 584.5 and
    // the last at 83.5.
    picture->setPosition(kListWidth / 2, height - kRowHeight * static_cast<float>(k) - kRowHeight / 2);
    inner->addChild(picture, 1);
    engine::Node* buy = ui::imageButton(Manager::getPathServerImage(kBuyImage),
                                        [this](engine::Ref* sender) { onBuy(sender); }, static_cast<int>(k));
    buy->setPosition(kBuyOnRow);
    picture->addChild(buy, 3);
  }
  const engine::Vec2 at{kListShiftX + (visibleSize.width - kListWidth) / 2, visibleSize.height / 2 - kListDrop};
  storylist::addList(*this, inner, {kListWidth, kListHeight}, at);
  storylist::addTapShields(*this, at, kListHeight);
}

void NodeGameShopJewel::update(float) {
  if (!balance_) return;
  DataUser* user = DataUser::getInstance();
  const std::string text = Manager::getCommaFormat(user->userFreeCandy + user->userCandy);
  // Comparing first means the label's text is set when the balance has changed and not on every
  // frame.
  if (balance_->getString() != text) balance_->setString(text);
}

void NodeGameShopJewel::onBuy(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || !parentScene) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  const int tag = button->getTag();
  engine::log("tag %d", tag);
  if (tag < 0 || static_cast<size_t>(tag) >= rows.size()) return;
  // Stored before the event goes out, because the scene receives this panel as the sender and can
  // read the choice from it.
  chosenProductId = fieldOf(rows[static_cast<size_t>(tag)], "PRODUCT_ID").asString();
  parentScene->eventFromView("onBuyFromJewel", this);
}

void NodeGameShopJewel::onBack(engine::Ref* sender) {
  // A second tap during a slide ends here, so neither the slide nor the scene's
  // adjustBackLeaderCharaImg event is started twice.
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  slideOutOnBack(sender, "backToTopFromJewel");
  // This goes out as the slide begins; backToTopFromJewel reaches the scene separately, through
  // eventFromView.
  if (parentScene) parentScene->eventFromView("adjustBackLeaderCharaImg", this);
}

void NodeGameShopJewel::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTopFromJewel" || !parentScene) return;
  // Holds the panel until the autorelease pool drains, in case the scene removes it while this
  // call is still running.
  retain();
  autorelease();
  parentScene->eventFromView(name, this);
}
