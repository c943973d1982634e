/*
 * Asks the yes-no question and, on yes, posts the code that AppData holds under
 * "inputContinueCode". Both buttons claim the tap first and then slide the panel out with an event
 * name. eventFromView is not overridden, so the base panel passes each name to the scene.
 */
#include "scenes/entry/NodeGameMigrationConfirm.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "net/DataServer.h"

namespace {
constexpr engine::Color4B kDim{30, 30, 30, 170};
constexpr float kRowDrop = 180;
constexpr float kRowGap = 30;
}  // namespace

NodeGameMigrationConfirm* NodeGameMigrationConfirm::createWithParent(Base* scene) {
  return createNode<NodeGameMigrationConfirm>(scene);
}

bool NodeGameMigrationConfirm::init() {
  if (!NodeMigrationPanel::init()) return false;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  layFrame(kDim);
  addCard("image/migration/popup_receive2.png", {w / 2, h / 2});
  // The x of 0 is provisional: centrePair sets it for both buttons once their widths are known.
  engine::Node* no = addButton("image/system/btn_no.png", {0, h / 2 - kRowDrop}, [this](engine::Ref* sender) { onCancel(sender); });
  engine::Node* yes = addButton("image/system/btn_yes.png", {0, h / 2 - kRowDrop}, [this](engine::Ref* sender) { onOK(sender); });
  centrePair(no, yes, kRowGap);
  slideIn();
  return true;
}

void NodeGameMigrationConfirm::onOK(engine::Ref*) {
  if (!takeTap()) return;
  const std::string code = AppData::getString("inputContinueCode");
  // Without a stored code nothing is posted and isMigrationDo keeps its value; the panel leaves
  // with the error event.
  if (code.empty()) {
    Manager::playSE(Manager::kSeNegative, false);
    hideNodes("onPostMigrationCodeError");
    return;
  }
  // Set before the request goes out, so the flag is in place when the answer arrives. DO is 1
  // here, while the code entry panel posts the same request with DO at 0.
  AppData::setBool("isMigrationDo", true);
  DataServer::getInstance()->postMigrationCode({{"MIGRATION_CODE", code}, {"FINISH", 0}, {"DO", 1}});
  Manager::playSE(Manager::kSePositive, false);
  hideNodes("nextFromMigrationDone");
}

void NodeGameMigrationConfirm::onCancel(engine::Ref* sender) {
  if (!takeTap()) return;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("backToTitleFromMigration");
}
