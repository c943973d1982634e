#include "widgets/NodeCommonPurchase.h"

#include "app/AppData.h"
#include "app/Manager.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kFrame = "image/system/popup_4.png";
constexpr const char* kOkButton = "image/system/btn_ok.png";
constexpr const char* kTitle = "コアジュエル購入";
constexpr const char* kMessage = "ストアでの購入は\nこの端末ではできません。";
}  // namespace

NodeCommonPurchase* NodeCommonPurchase::createWithParent(Base* scene) {
  return createForScene<NodeCommonPurchase>(scene);
}

bool NodeCommonPurchase::init() {
  if (!BaseNode::init()) return false;
  // No purchase is under way once the list is open.
  AppData::setString("PURCHASE_PRODUCT_ID", "");
  AppData::setInt("PURCHASE_SCR_TYPE", 0);
  AppData::setInt("PURCHASE_CAMPAIN_ID", 0);
  AppData::setInt("PURCHASE_SUB_ID", 0);
  setUpUi();
  return true;
}

void NodeCommonPurchase::setUpUi() {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  engine::Node* frame = ui::sprite(kFrame);
  frame->setPosition(centre);
  ui::addPopupHeading(frame, kTitle);
  ui::addPopupBody(frame, kMessage, ui::kPopupBodyHeight);
  addChild(frame);
  engine::Node* ok = ui::imageButton(kOkButton, [this](engine::Ref* sender) { onBack(sender); });
  ok->setPosition(centre.x, centre.y - popup::kButtonRowDrop);
  addChild(ok);
  slideRightNodes = {frame, ok};
}

void NodeCommonPurchase::onPurchase() {
  if (!parentScene) return;
  parentScene->showPopup({{"type", 0}, {"title", kTitle}, {"message", kMessage}, {"positiveSelector", ""}});
}

void NodeCommonPurchase::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTop"); }

void NodeCommonPurchase::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTop" || !parentScene) return;
  Base* scene = parentScene;
  // The popup goes with this panel; the slide's call still runs on it.
  retain();
  autorelease();
  scene->closePurchasePopup();
  scene->eventFromView("onClosePurchasePopup", nullptr);
}
