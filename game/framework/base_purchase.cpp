// Base: the jewel purchase popup, the purchase panel over the dimming frame.
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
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
