/*
 * Gives panels their shared behaviour: screen size, two groups of nodes that slide in and out
 * sideways, and a switch for the character badge setting. Nodes go into slideLeftNodes or
 * slideRightNodes, setOutPosition parks them off screen, and showNodes or hideNodes moves both
 * groups together. When a slide's time is up, the name given to it arrives at eventFromView, which
 * does nothing in this class. isAnimating is set for the length of a slide, and slideOutOnBack
 * uses it to drop further taps.
 */
#include "framework/BaseNode.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/Feedback.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"

namespace {
// The wait before the end event. It is a separate timer and does not follow the moves themselves,
// so it has to fit the length of the slide in feedback::slideBy.
constexpr float kSlideSeconds = 0.2f;
constexpr int kBadgeSwitchZ = 3;
constexpr int kBadgeItemTag = 1;
constexpr const char* kBadgeOnImage = "image/lesson/btn_badge_on.png";
constexpr const char* kBadgeOffImage = "image/lesson/btn_badge_off.png";
constexpr const char* kBadgeSetting = "isBadgeChangeDisable";
}  // namespace

BaseNode* BaseNode::create() { return createNode<BaseNode>(); }

BaseNode::~BaseNode() {
  parentScene = nullptr;
  // The layer is detached from whichever node holds it; with no parent there is nothing to detach.
  if (panelLayer && panelLayer->getParent()) {
    panelLayer->removeFromParent();
  }
  slideLeftNodes.clear();
  slideRightNodes.clear();
}

bool BaseNode::init() {
  isAnimating = false;
  isPanelPopupOpen = false;
  slideLeftNodes.clear();
  slideRightNodes.clear();
  // The slides use visibleSize.width as their distance, so the size has to be read before any of
  // them runs.
  getSize();
  return true;
}

void BaseNode::onEnter() { engine::Node::onEnter(); }

void BaseNode::eventFromView(std::string, engine::Ref*) {}

void BaseNode::onCharaFavorite(bool, int) {}

void BaseNode::getSize() {
  engine::Director* director = engine::Director::getInstance();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
}

engine::Vec2 BaseNode::gcp(const std::string& name) { return positionTable[name]; }

void BaseNode::btnEffect(engine::Node* node) { feedback::buttonPulse(node); }

// A positive distance moves right, so a node parked beyond the left edge comes in; moveInRight
// mirrors it.
void BaseNode::moveInLeft(engine::Node* node) { feedback::slideBy(node, visibleSize.width); }

void BaseNode::moveInRight(engine::Node* node) { feedback::slideBy(node, -visibleSize.width); }

void BaseNode::moveOutLeft(engine::Node* node) { feedback::slideBy(node, -visibleSize.width); }

void BaseNode::moveOutRight(engine::Node* node) { feedback::slideBy(node, visibleSize.width); }

// Shifts each group one screen width outwards, without animation. At width 640 a left node at x
// 100 goes to -540, and moveInLeft brings it back to 100. Call it once, after the lists are
// filled: a second call would park the nodes two widths away.
void BaseNode::setOutPosition() {
  for (engine::Node* node : slideLeftNodes) {
    node->setPositionX(node->getPositionX() - visibleSize.width);
  }
  for (engine::Node* node : slideRightNodes) {
    node->setPositionX(node->getPositionX() + visibleSize.width);
  }
}

void BaseNode::showNodes(const std::string& name) { slide(name, true); }

void BaseNode::hideNodes(const std::string& name) { slide(name, false); }

void BaseNode::slideOutOnBack(engine::Ref* sender, const std::string& name) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  // Set before the sound and the pulse, so a further tap is turned away until the slide's end
  // clears it.
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes(name);
}

// Starts without looking at isAnimating; only slideOutOnBack makes that test.
void BaseNode::slide(const std::string& name, bool in) {
  isAnimating = true;
  for (engine::Node* node : slideLeftNodes) {
    in ? moveInLeft(node) : moveOutLeft(node);
  }
  for (engine::Node* node : slideRightNodes) {
    in ? moveInRight(node) : moveOutRight(node);
  }
  // The end call lives in the panel's own action: a panel removed early never gets it.
  // The flag clears first: the receiver may remove the panel, or start the next slide.
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds), engine::CallFunc::create([this, name] {
                                       isAnimating = false;
                                       eventFromView(name, nullptr);
                                     })));
}

void BaseNode::showTopBottomMask(const engine::Color4B& color) { feedback::addTopBottomMask(this, color, visibleSize); }

void BaseNode::showCharaBadgeChangeBtn() {
  const char* image = DataUser::getInstance()->isBadgeChangeDisable ? kBadgeOffImage : kBadgeOnImage;
  engine::Node* menu = ui::imageButton(
      Manager::getPathServerImage(image), [this](engine::Ref* sender) { onCharaBadge(sender); }, kBadgeItemTag);
  menu->setPosition(visibleSize.width / 2 - 98, 272 + visibleSize.height / 2);
  if (panelLayer) {
    panelLayer->addChild(menu, kBadgeSwitchZ, overlay::kCharaBadgeSwitchTag);
  }
  // Joins the left group so it slides with the panel; setOutPosition parks it only when called
  // after this.
  slideLeftNodes.push_back(menu);
}

void BaseNode::onCharaBadge(engine::Ref*) {
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  user->isBadgeChangeDisable = !user->isBadgeChangeDisable;
  const bool disabled = user->isBadgeChangeDisable;
  if (panelLayer) {
    // Found through the same two tags it was built with: the menu under the panel layer, then the
    // button inside the menu.
    if (engine::Node* menu = panelLayer->getChildByTag(overlay::kCharaBadgeSwitchTag)) {
      ui::setButtonImage(menu->getChildByTag(kBadgeItemTag), Manager::getPathServerImage(disabled ? kBadgeOffImage : kBadgeOnImage));
    }
  }
  AppData::setBool(kBadgeSetting, disabled);
  // Sent last, so a receiver already finds the new setting in DataUser and in AppData.
  eventFromView("onCharaBadge", nullptr);
}
