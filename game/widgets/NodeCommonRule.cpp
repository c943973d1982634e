/*
 * Shows the pages of a rule one after another and reports when they are through. onEnter loads the
 * pages for RULE_ID, setUpUi draws the one at pageIndex, and its button calls onBtn, which draws
 * the next page or, after the last, sends onRuleEnd and removes the node. The listener is the
 * scene or the parent node, depending on how the node was made.
 */
#include "widgets/NodeCommonRule.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "widgets/event/EventParts.h"

namespace {

constexpr const char* kRuleFolder = "image/event/rule/";
constexpr const char* kNoFile = "0.0000000";
constexpr engine::Color4B kPageDim{30, 30, 30, 102};
constexpr float kPictureLift = 79;
constexpr float kBackingLift = 81;
constexpr float kTextDrop = 225.5f;
constexpr engine::Vec2 kNextShift{317.5f, -254};
constexpr int kTextSize = 26;
constexpr float kTextLineHeight = 30;

// A file field can hold a number as text: zero stands for no file, and one, tested below, for a
// clear background.
bool isNone(const std::string& file) { return file.empty() || file == kNoFile; }
bool isClear(const std::string& file) { return file == "1" || file == "1.0000000"; }

}  // namespace

NodeCommonRule* NodeCommonRule::createWithParent(Base* scene, BaseNode* parent, FieldMap params) {
  NodeCommonRule* rule = createForScene<NodeCommonRule>(scene);
  if (!rule) return nullptr;
  // onEnter reads params, so both values must be in place before the node goes on stage.
  rule->parentNode = parent;
  rule->params = std::move(params);
  return rule;
}

NodeCommonRule* NodeCommonRule::createWithParent(Base* scene, FieldMap params) {
  NodeCommonRule* rule = createWithParent(scene, nullptr, std::move(params));
  // Sends onRuleEnd to the scene; parentNode is null on this path.
  if (rule) rule->isToScene = true;
  return rule;
}

void NodeCommonRule::onEnter() {
  BaseNode::onEnter();
  // Entering again must not run initValues, which would go back to the first page.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  initValues();
  setUpUi();
}

void NodeCommonRule::initValues() {
  pages = DataMaster::getInstance()->getRuleData(fieldOf(params, "RULE_ID").asInt());
  pageIndex = 0;
  pageLayer = nullptr;
}

void NodeCommonRule::setUpUi() {
  if (pageLayer) pageLayer->removeFromParent();
  pageLayer = nullptr;
  // Reached only when the rule has no pages: onBtn raises the index to 1, finds no page and ends
  // the rule, so the listener still gets its event.
  if (pageIndex >= static_cast<int>(pages.size())) return onBtn();
  const FieldMap& page = pages[static_cast<size_t>(pageIndex)];
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const std::string background = fieldOf(page, "BG_FILE").asString();
  engine::Color4B dim = kPageDim;
  // Only the colour goes; the layer stays, because it carries the touch barrier and the page.
  if (isClear(background)) dim.a = 0;
  pageLayer = engine::LayerColor::create(dim, w, h);
  addChild(pageLayer, 0);
  popup::addTouchBarrier(pageLayer, popup::kBarrierLogLine);
  engine::Node* content = engine::Layer::create();
  content->setContentSize({w, h});
  pageLayer->addChild(content);
  if (!isNone(background) && !isClear(background)) {
    eventparts::addPicture(content, "image/bg/" + background, {w / 2, h / 2}, 0);
  }
  const std::string picture = fieldOf(page, "IMAGE_FILE").asString();
  if (!isNone(picture)) {
    eventparts::addPicture(content, "image/tutorial/popup_imgback.png", {w / 2, h / 2 + kBackingLift}, 0);
    eventparts::addPicture(content, kRuleFolder + picture, {w / 2, h / 2 + kPictureLift}, 0);
  }
  engine::Node* frame = eventparts::addPicture(content, "image/tutorial/frame_txt_tutorial.png", {w / 2, h / 2 - kTextDrop}, 0);
  const engine::Size size = frame->getContentSize();
  // "$$" in the master text marks a line break.
  engine::Label* text = eventparts::addLabel(frame, Manager::strReplace(fieldOf(page, "MESSAGE").asString(), "$$", "\n"),
                                             kTextSize, eventparts::kInk, {size.width - 40, size.height - 30},
                                             engine::TextHAlignment::LEFT, {36, 0});
  text->setLineHeight(kTextLineHeight);
  eventparts::addButton(content, kRuleFolder + fieldOf(page, "BTN_FILE").asString(), {w / 2 + kNextShift.x, h / 2 + kNextShift.y}, 3,
                        [this](engine::Ref*) { onBtn(); });
}

void NodeCommonRule::onBtn() {
  Manager::playSE(Manager::kSePositive, true);
  // With 3 pages the third tap makes the index 3, which is past the last page and ends the rule.
  ++pageIndex;
  if (pageIndex < static_cast<int>(pages.size())) return setUpUi();
  // The listener may remove this node while handling the event; the extra reference keeps it alive
  // until removeFromParent has run.
  retain();
  if (isToScene) {
    if (parentScene) parentScene->eventFromView("onRuleEnd", nullptr);
  } else if (parentNode) {
    parentNode->eventFromView("onRuleEnd", nullptr);
  }
  removeFromParent();
  release();
}
