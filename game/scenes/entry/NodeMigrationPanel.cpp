/*
 * Gives the migration panels their frame, cards, buttons, slides and tap lock. A panel lays its
 * frame first, because cards and buttons are hung on it, then adds its nodes, which go into a left
 * or a right slide list, and calls slideIn last. Buttons that leave the panel claim the tap
 * through isAnimating and slide out with an event name. That name comes to eventFromView, which
 * here hands it to the scene; a panel that overrides it can hold names back.
 */
#include "scenes/entry/NodeMigrationPanel.h"

#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"

namespace {
constexpr int kButtonZ = 3;
constexpr engine::Vec2 kHeaderOffset{-328, 270};
constexpr const char* kIssueBackground = "image/bg/bg_live_1.png";
}  // namespace

engine::Node* NodeMigrationPanel::layFrame(const engine::Color4B& color) {
  frame = engine::LayerColor::create(color, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(frame);
  addChild(frame, 0);
  return frame;
}

engine::Node* NodeMigrationPanel::layIssueFrame() {
  layFrame({0, 0, 0, 0});
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  const std::string backgroundPath = Manager::getPathServerImage(kIssueBackground);
  // An empty path means the image is not on the device, and the panel then goes without a
  // background. When present, it is in neither slide list, so it stays still while the header
  // moves.
  if (!engine::FileUtils::getInstance().fullPathForFilename(backgroundPath).empty()) {
    engine::Node* background = ui::sprite(backgroundPath);
    background->setPosition(centre);
    frame->addChild(background);
  }
  engine::Node* header = ui::sprite("image/another/header_migration.png");
  header->setPosition(centre + kHeaderOffset);
  frame->addChild(header, kButtonZ);
  slideLeftNodes.push_back(header);
  return frame;
}

engine::Node* NodeMigrationPanel::addCard(const std::string& image, const engine::Vec2& at, float scale) {
  engine::Node* card = ui::sprite(image);
  card->setPosition(at);
  card->setScale(scale);
  // Cards take the default order, below the buttons at kButtonZ, so a button that overlaps its
  // card is drawn on top.
  frame->addChild(card);
  slideRightNodes.push_back(card);
  return card;
}

engine::Node* NodeMigrationPanel::addButton(const std::string& image, const engine::Vec2& at, ui::TapCallback onTap,
                                            bool slidesLeft) {
  engine::Node* button = ui::imageButton(image, std::move(onTap));
  button->setPosition(at);
  frame->addChild(button, kButtonZ);
  (slidesLeft ? slideLeftNodes : slideRightNodes).push_back(button);
  return button;
}

void NodeMigrationPanel::centrePair(engine::Node* left, engine::Node* right, float gap) {
  const float leftWidth = ui::buttonItem(left)->getContentSize().width;
  const float rightWidth = ui::buttonItem(right)->getContentSize().width;
  // Centres the two buttons and their gap as one block. At width 1280 with widths 200 and 300 and
  // a gap of 30, the block is 530 wide and starts at 375; the centres are 475 and 755, and 375 is
  // left free on the right too.
  const float start = visibleSize.width / 2 - (leftWidth + gap + rightWidth) / 2;
  left->setPositionX(start + leftWidth / 2);
  right->setPositionX(start + leftWidth + gap + rightWidth / 2);
}

void NodeMigrationPanel::slideIn() {
  // The nodes are put at their outside places first, so that showNodes has a way to bring them in.
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Tests and claims in one step. A caller that gets true should go on to hideNodes, since
// isAnimating is now set and the other buttons refuse taps.
bool NodeMigrationPanel::takeTap() {
  if (isSliding()) return false;
  isAnimating = true;
  return true;
}

bool NodeMigrationPanel::isSliding() const {
  if (isAnimating) engine::log("Animating!!!!");
  return isAnimating;
}

void NodeMigrationPanel::passToScene(const std::string& name) {
  // The slide that calls us still runs on this panel after the scene has removed it.
  retain();
  // Balances the retain, but later: the extra reference goes when the autorelease pool is emptied,
  // so the panel outlives the scene's handling of the event even if the scene removes it.
  autorelease();
  if (parentScene) parentScene->eventFromView(name, nullptr);
}

void NodeMigrationPanel::eventFromView(std::string name, engine::Ref*) { passToScene(name); }
