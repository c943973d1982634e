/*
 * Builds a popup of a heading, a fixed message and one OK button, placed around the middle of the
 * visible area. The subclass hands the constructor a title and a close callback, and init() draws
 * the first and ties the second to OK. The panel doesn't remove itself: the callback, given
 * parentScene, has to do that.
 */
#include "widgets/PendingShopPanel.h"

#include "app/Manager.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kFrame = "image/system/popup_4.png";
constexpr const char* kOkButton = "image/system/btn_ok.png";
constexpr const char* kMessage = "この売り場はまだ\nご利用いただけません。";
}  // namespace

PendingShopPanel::PendingShopPanel(std::string title, std::function<void(Base&)> close)
    : title_(std::move(title)), close_(std::move(close)) {}

bool PendingShopPanel::init() {
  if (!BaseNode::init()) return false;
  getSize();
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  engine::Node* frame = ui::sprite(kFrame);
  frame->setPosition(centre);
  ui::addPopupHeading(frame, title_);
  ui::addPopupBody(frame, kMessage, ui::kPopupBodyHeight);
  addChild(frame);
  engine::Node* ok = ui::imageButton(kOkButton, [this](engine::Ref*) {
    Manager::playSE(Manager::kSeNegative, false);
    // The popup goes with this panel; the tap's call still runs on it.
    retain();
    // Gives the extra reference back only when the pool drains, so close_ is still valid while it
    // runs.
    autorelease();
    if (parentScene) close_(*parentScene);
  });
  ok->setPosition(centre.x, centre.y - popup::kButtonRowDrop);
  addChild(ok);
  return true;
}

NodeGameGachaScratch::NodeGameGachaScratch()
    : PendingShopPanel("スクラッチ", [](Base& scene) { scene.closeGachaScratchPop(); }) {}

// The card's id and the mode are not used, so every call gives the same panel.
NodeGameGachaScratch* NodeGameGachaScratch::createWithParent(Base* scene, int, int) {
  return createForScene<NodeGameGachaScratch>(scene);
}
