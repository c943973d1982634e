/*
 * Shows the error card with a single OK button, whose tap slides the panel out and sends
 * "backToPopupFromMigration" to the scene.
 */
#include "scenes/entry/NodeGameMigrationError.h"

#include "core/Manager.h"

namespace {
constexpr engine::Color4B kDim{30, 30, 30, 170};
constexpr float kOkDrop = 160;
}  // namespace

NodeGameMigrationError* NodeGameMigrationError::createWithParent(Base* scene) {
  return createNode<NodeGameMigrationError>(scene);
}

bool NodeGameMigrationError::init() {
  if (!NodeMigrationPanel::init()) return false;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  layFrame(kDim);
  addCard("image/migration/popup_receive4.png", {w / 2, h / 2});
  addButton("image/system/btn_ok.png", {w / 2, h / 2 - kOkDrop}, [this](engine::Ref* sender) { onOK(sender); });
  slideIn();
  return true;
}

void NodeGameMigrationError::onOK(engine::Ref*) {
  // A tap during a slide is refused, and an accepted one sets isAnimating, so a quick second tap
  // does not start another slide out.
  if (!takeTap()) return;
  Manager::playSE(Manager::kSePositive, false);
  hideNodes("backToPopupFromMigration");
}

void NodeGameMigrationError::eventFromView(std::string name, engine::Ref* sender) {
  // Any other event name stops here and does not reach the scene.
  if (name == "backToPopupFromMigration") NodeMigrationPanel::eventFromView(std::move(name), sender);
}
