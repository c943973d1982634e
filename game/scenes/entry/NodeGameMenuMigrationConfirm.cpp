/*
 * Asks twice before the user data is uploaded: OK opens a yes-no popup, and onConfirm, the answer
 * to its yes, posts the data. Back and onConfirm both slide the panel out with an event name,
 * which eventFromView passes on to the scene.
 */
#include "scenes/entry/NodeGameMenuMigrationConfirm.h"

#include "core/Manager.h"
#include "framework/Base.h"
#include "net/DataServer.h"

namespace {
constexpr engine::Vec2 kBackOffset{-488, 270};
constexpr float kOkDrop = 240;
}  // namespace

NodeGameMenuMigrationConfirm* NodeGameMenuMigrationConfirm::createWithParent(Base* scene) {
  return createNode<NodeGameMenuMigrationConfirm>(scene);
}

bool NodeGameMenuMigrationConfirm::init() {
  if (!NodeMigrationPanel::init()) return false;
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  layIssueFrame();
  addButton("image/system/btn_back.png", centre + kBackOffset, [this](engine::Ref* sender) { onBack(sender); }, true);
  addCard("image/migration/popup_send2.png", centre);
  addButton("image/migration/btn_ok2_new.png", {centre.x, centre.y - kOkDrop}, [this](engine::Ref* sender) { onOK(sender); });
  slideIn();
  return true;
}

void NodeGameMenuMigrationConfirm::onBack(engine::Ref* sender) {
  if (!takeTap()) return;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("backToTopFromMigration");
}

void NodeGameMenuMigrationConfirm::onOK(engine::Ref*) {
  // Checks for a slide without claiming the tap, because the panel stays up behind the popup and
  // its buttons must still work after a no.
  if (isSliding()) return;
  Manager::playSE(Manager::kSePositive, false);
  if (!parentScene) return;
  parentScene->showPopup({{"type", 1},
                          {"title", "確認"},
                          {"message", "注意事項に同意して、\nデータの引き継ぎを行いますか？"},
                          {"negativeSelector", ""},
                          {"positiveSelector", "onCofirmYes"}});
}

void NodeGameMenuMigrationConfirm::onConfirm() {
  // The upload is started before the slide out and its result is not awaited here, so
  // "completeMigration" says that this panel has finished, not that the server has accepted the
  // data.
  DataServer::getInstance()->postUserData();
  Manager::playSE(Manager::kSePositive, false);
  hideNodes("completeMigration");
}

void NodeGameMenuMigrationConfirm::eventFromView(std::string name, engine::Ref* sender) {
  // Other names are dropped, "onCofirmYes" among them, so the yes has to reach onConfirm by a
  // direct call.
  if (name == "backToTopFromMigration" || name == "backToMigrationFromMigration" || name == "completeMigration") {
    NodeMigrationPanel::eventFromView(std::move(name), sender);
  }
}
