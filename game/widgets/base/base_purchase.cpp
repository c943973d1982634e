// Base: the jewel purchase popup, the purchase panel over the dimming frame; the purchase
// starters of the shop screens and the purchase log.
#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonLoginPurchaseShop.h"
#include "widgets/NodeCommonPurchase.h"

void Base::showPurchasePopup() {
  if (!DataUser::getInstance()->isTutorialEnd) return;
  isPurchasePopupOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kPurchaseTag);
  if (NodeCommonPurchase* panel = NodeCommonPurchase::createWithParent(this)) frame.dim->addChild(panel);
}

void Base::closePurchasePopup() {
  removeChildByTag(overlay::kPurchaseTag);
  isPurchasePopupOpen = false;
}

namespace {
enum ScreenType { kJewelShop = 1, kCampaign = 2, kSpecialCampaign = 3, kLoginPass = 4 };
}  // namespace

// The settings carry the purchase across the store's screens to the purchase panel, which
// reads them when the store reports success. Screens that page by themselves hold while the
// purchase is open; a purchase that never started (no purchase node, the store busy with
// another) leaves the flag as it was.
void Base::startPurchase(int screenType, const std::string& productId, int campaignId, int subId, int nodeTag) {
  const bool wasOpen = isPurchasePopupOpen;
  isPurchasePopupOpen = true;
  AppData::setString("PURCHASE_PRODUCT_ID", productId);
  AppData::setInt("PURCHASE_SCR_TYPE", screenType);
  AppData::setInt("PURCHASE_CAMPAIN_ID", campaignId);
  AppData::setInt("PURCHASE_SUB_ID", subId);
  auto* node = dynamic_cast<NodeCommonPurchase*>(getChildByTag(nodeTag));
  if (!node || !node->onPurchase()) isPurchasePopupOpen = wasOpen;
}

void Base::showShopPurchasePopup(const std::string& productId) {
  startPurchase(kJewelShop, productId, 0, 0, overlay::kShopHiddenTag);
}

void Base::showCampaignPurchasePopup(const std::string& productId, int campaignId, int subId) {
  startPurchase(kCampaign, productId, campaignId, subId, overlay::kCampaignHiddenTag);
}

void Base::showSpCampaignPurchasePopup(const std::string& productId, int campaignId, int subId) {
  startPurchase(kSpecialCampaign, productId, campaignId, subId, overlay::kSpCampaignHiddenTag);
}

void Base::showLoginPurchasePopup(const std::string& productId, int campaignId, int subId) {
  startPurchase(kLoginPass, productId, campaignId, subId, overlay::kLoginPurchaseHiddenTag);
}

void Base::closeShopPurchasePopup() {
  removeChildByTag(overlay::kShopHiddenTag);
  isPurchasePopupOpen = false;
}

void Base::closeCampaignPurchasePopup() { removeChildByTag(overlay::kCampaignHiddenTag); }
void Base::closeSpCampaignPurchasePopup() { removeChildByTag(overlay::kSpCampaignHiddenTag); }
void Base::closeLoginPurchasePopup() { removeChildByTag(overlay::kLoginPurchaseHiddenTag); }

void Base::onPurchaseEnded() { isPurchasePopupOpen = getChildByTag(overlay::kPurchaseTag) != nullptr; }

void Base::sendPurchaseLog(FieldMap record) { DataServer::getInstance()->postPurchaseLog(record); }

void Base::onEndLoginPurchase() {
  engine::Node* popup = getChildByTag(overlay::kLoginPurchaseShopTag);
  if (!popup) return;
  if (auto* shop = dynamic_cast<NodeCommonLoginPurchaseShop*>(popup->getChildByTag(overlay::kLoginPurchaseShopPanelTag))) {
    shop->refreshCells();
  }
}
