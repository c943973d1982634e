/*
 * Shows the stored transfer code on a card with a copy and an OK button, for two panels that
 * differ in the card image and the event OK sends, both passed to the shared constructor. The code
 * must be in AppData under "continueCode" before the panel is built, because the label is filled
 * once, in init. OK slides the panel out under okEvent_, and eventFromView lets that name through
 * to the scene.
 */
#include "scenes/entry/NodeGameMenuMigrationComplete.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "engine/Label.h"
#include "framework/Base.h"

namespace {
constexpr float kCodeFontSize = 22;
constexpr float kCodeBoxHeight = 50;
constexpr float kCodeY = 76;
constexpr float kCopyY = 53;
constexpr float kOkDrop = 250;
constexpr int kOnCard = 3;
}  // namespace

NodeGameMenuMigrationComplete* NodeGameMenuMigrationComplete::createWithParent(Base* scene) {
  return createNode<NodeGameMenuMigrationComplete>(scene);
}

NodeGameMenuMigrationFinish* NodeGameMenuMigrationFinish::createWithParent(Base* scene) {
  // The twin needs its own factory: the inherited one would build the first panel, with that
  // panel's card and event.
  return createNode<NodeGameMenuMigrationFinish>(scene);
}

bool NodeGameMenuMigrationComplete::init() {
  if (!NodeMigrationPanel::init()) return false;
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  layIssueFrame();
  engine::Node* card = addCard(card_, centre);
  const float cardWidth = card->getContentSize().width;
  engine::Label* code = engine::Label::createWithSystemFont(AppData::getString("continueCode"), "", kCodeFontSize,
                                                            {cardWidth, kCodeBoxHeight}, engine::TextHAlignment::CENTER,
                                                            engine::TextVAlignment::CENTER);
  code->setTextColor({255, 255, 255, 255});
  code->enableOutline({54, 54, 54, 255}, 2);  // white on the paper card reads only outlined
  // The box starts at the card's left edge and is as wide as the card, so the centred text stays
  // in the card's middle whatever the length of the code.
  code->setAnchorPoint({0, 0});
  code->setPosition({0, kCodeY});
  card->addChild(code, kOnCard);
  codeLabel = code;
  // Made without addButton, which would hang the button on the frame and slide it separately; as a
  // child of the card it moves with the card.
  engine::Node* copy = ui::imageButton("image/migration/btn_copy.png", [this](engine::Ref* sender) { onCopy(sender); });
  copy->setPosition({cardWidth / 2, kCopyY});
  card->addChild(copy, kOnCard);
  addButton("image/migration/btn_ok2_new.png", {centre.x, centre.y - kOkDrop}, [this](engine::Ref* sender) { onOK(sender); });
  slideIn();
  return true;
}

void NodeGameMenuMigrationComplete::onCopy(engine::Ref*) {
  Manager::playSE(Manager::kSePositive, false);
  // The code is read again from AppData, not from the label. The temporary string behind c_str()
  // lives until this call returns.
  NativeLauncher::nativeLaunch("onClipBoard", AppData::getString("continueCode").c_str(), "", "", 0, 0, 0);
  if (!parentScene) return;
  parentScene->showPopup({{"type", 0},
                          {"title", "コピー"},
                          {"message", "コピーしました。"},
                          {"positiveSelector", ""},
                          {"positiveBtnTitle", "OK"}});
}

void NodeGameMenuMigrationComplete::onOK(engine::Ref*) {
  if (!takeTap()) return;
  Manager::playSE(Manager::kSePositive, false);
  hideNodes(okEvent_);
}

void NodeGameMenuMigrationComplete::eventFromView(std::string name, engine::Ref* sender) {
  // The comparison is by text, and okEvent_ depends on the class: "finishMigration" here,
  // "backToSplashFromMigration" in the finish twin. Names not listed stop here.
  if (name == okEvent_ || name == "backToTopFromMigration" || name == "onPostUserDataComplete") {
    NodeMigrationPanel::eventFromView(std::move(name), sender);
  }
}
