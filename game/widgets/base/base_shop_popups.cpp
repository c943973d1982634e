// Base: the popups that host a shop panel (premium shop, pass shop, scratch card) and the
// tutorial's keep-or-retry popup after its first draw.
#include "core/Manager.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonLoginPurchaseShop.h"
#include "widgets/NodeCommonPremiumShop.h"
#include "widgets/gacha/NodeGameGachaScratch.h"

namespace {
// Opens shop panels and the tutorial's draw result as popups over the screen, each under its own
// tag. The premium shop, the pass shop and the tutorial popup share isPopupOpen with the general
// message box, so an open one blocks the others; the scratch card has its own flag. The shop
// panels are separate nodes hung on the dimming layer, while the tutorial popup is put together
// here and reports the choice as an event.
constexpr int kShopPanelZ = 4;
constexpr int kMarathonZ = 5;
// An alpha of 229 out of 255 is about 90 percent black.
constexpr engine::Color4B kMarathonDim{0, 0, 0, 229};
// Buttons are placed from the frame, not the centre: x is 234 - 120 = 114 or 234 + 120 = 354 right
// of the centre, and y is 212 - 20 = 192 below it.
constexpr float kFrameShiftX = 234;
constexpr float kFrameLift = 20;
constexpr float kButtonStep = 120;
constexpr float kButtonDrop = 212;

engine::Node* placed(engine::Node* parent, const std::string& image, const engine::Vec2& at, int z) {
  engine::Node* sprite = ui::sprite(image);
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}
}  // namespace

void Base::showPremiumShopPopup() {
  if (isPopupOpen) return;
  isPopupOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kPremiumShopTag);
  if (NodeCommonPremiumShop* panel = NodeCommonPremiumShop::createWithParent(this)) frame.dim->addChild(panel);
}

void Base::closePremiumShopPopup() {
  isPopupOpen = false;
  removeChildByTag(overlay::kPremiumShopTag);
}

void Base::showLoginPurchaseShopPopup() {
  if (isPopupOpen) return;
  isPopupOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kLoginPurchaseShopTag);
  if (NodeCommonLoginPurchaseShop* panel = NodeCommonLoginPurchaseShop::createWithParent(this)) {
    // The tag lets onEndLoginPurchase find the panel and refresh its cells.
    frame.dim->addChild(panel, kShopPanelZ, overlay::kLoginPurchaseShopPanelTag);
  }
}

void Base::closeLoginPurchaseShopPopup() {
  isPopupOpen = false;
  removeChildByTag(overlay::kLoginPurchaseShopTag);
}

void Base::showGachaScratchPop(int scratchGachaId) {
  if (isScratchPopupOpen) return;
  isScratchPopupOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kScratchTag);
  if (NodeGameGachaScratch* panel = NodeGameGachaScratch::createWithParent(this, scratchGachaId, 0)) frame.dim->addChild(panel);
}

void Base::closeGachaScratchPop() {
  isScratchPopupOpen = false;
  // Without a layer no event is sent, so a repeated close stays silent. The event goes out before
  // the removal, while the layer can still be found.
  if (!getChildByTag(overlay::kScratchTag)) return;
  eventFromView("onCloseGachaScratchPop", nullptr);
  removeChildByTag(overlay::kScratchTag);
}

void Base::showResetMarathonPop(int charaId, int evolution) {
  if (isPopupOpen) return;
  isPopupOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kResetMarathonTag, kMarathonDim);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  placed(frame.dim, Manager::getPathServerImage("image/bg/bg_gacha_result.png"), {w / 2, h / 2}, 0);
  // Lifts the content above the background picture added at 0. That picture hangs on the dimming
  // layer, so scaleIn leaves it at full size.
  frame.dim->reorderChild(frame.content, 1);
  placed(frame.content, Manager::getPathServerCharaImage(charaId, evolution, 10), {w / 2 - 284, h / 2}, 4);
  placed(frame.content, Manager::getPathServerImage("image/gacha/icon_new1.png"), {w / 2 - 127, h / 2 + 270.5f}, kMarathonZ);
  const engine::Vec2 frameAt{w / 2 + kFrameShiftX, h / 2 + kFrameLift};
  placed(frame.content, Manager::getPathServerImage("image/gacha/frame_firstgacha.png"), frameAt, kMarathonZ);
  popup::addButton(frame.content, Manager::getPathServerImage("image/gacha/btn_retry.png"),
                   {frameAt.x - kButtonStep, frameAt.y - kButtonDrop}, [this] {
                     Manager::playSE(Manager::kSeNegative, false);
                     // Closes before the event, so isPopupOpen is clear if the handler opens
                     // another popup.
                     closeResetMarathonPop();
                     eventFromView("onTutorialGachaNo", nullptr);
                   });
  popup::addButton(frame.content, Manager::getPathServerImage("image/gacha/btn_start.png"),
                   {frameAt.x + kButtonStep, frameAt.y - kButtonDrop}, [this] {
                     Manager::playSE(Manager::kSePositive, false);
                     closeResetMarathonPop();
                     eventFromView("onTutorialGachaOk", nullptr);
                   });
  popup::scaleIn(frame.content);
}

void Base::closeResetMarathonPop() {
  removeChildByTag(overlay::kResetMarathonTag);
  isPopupOpen = false;
}
