/*
 * Shows one tutorial step as a full-screen panel: backdrop, optional picture, message frame and a
 * next button. The content comes from TutorialScene's current step when the node first enters, and
 * the button sends "onTutorialNext" to the owner node or, without one, to the scene. The receiver
 * decides what follows; the panel does not close itself.
 */
#include "scenes/entry/NodeCommonTutorial.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/entry/TutorialScene.h"

namespace {

// 102 of 255 is 40 percent opacity.
constexpr uint8_t kDimAlpha = 102;
constexpr float kPictureBackLift = 81;
constexpr float kPictureLift = 79;
constexpr float kTextFrameDrop = 225.5f;
constexpr engine::Vec2 kTextAt{36, 0};
constexpr float kTextMarginX = 40;
constexpr float kTextMarginY = 30;
constexpr float kTextLineHeight = 30;
constexpr int kTextSize = 26;
// Offset from the centre of the view: on a 1136 by 640 view the button sits at (885.5, 66).
constexpr engine::Vec2 kNextAt{317.5f, -254};
constexpr int kNextZ = 3;
constexpr const char* kInk = "363636";

// File fields may hold a number as text: "0.0000000" stands for no file, like an empty field, and
// 1 as a background asks for no dimming and no picture.
bool namesFile(const std::string& name) { return !name.empty() && name != "0.0000000"; }
bool isClearBackground(const std::string& name) { return name == "1" || name == "1.0000000"; }

}  // namespace

NodeCommonTutorial* NodeCommonTutorial::createWithParent(Base* scene, FieldMap params) {
  NodeCommonTutorial* node = createNode<NodeCommonTutorial>();
  if (!node) return nullptr;
  node->parentScene = scene;
  node->params = std::move(params);
  return node;
}

NodeCommonTutorial* NodeCommonTutorial::createWithParent(Base* scene, BaseNode* owner, FieldMap params) {
  NodeCommonTutorial* node = createWithParent(scene, std::move(params));
  if (!node) return nullptr;
  node->parentNode = owner;
  // Kept apart from the pointer because onBtn chooses the receiver by this flag: with it set, the
  // scene is not told, even when the owner is null.
  node->hasParentNode = true;
  return node;
}

void NodeCommonTutorial::onEnter() {
  BaseNode::onEnter();
  // A node that enters again keeps its first panel instead of stacking a second one on top.
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  setUpUi();
}

void NodeCommonTutorial::setUpUi() {
  const FieldMap step = TutorialScene::getTutorialData();
  // The step's text marks its line breaks with "$$".
  const std::string message = Manager::strReplace(fieldOf(step, "MESSAGE").asString(), "$$", "\n");
  const std::string background = fieldOf(step, "BG_FILE").asString();
  const std::string picture = fieldOf(step, "IMAGE_FILE").asString();
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  panelLayer = engine::LayerColor::create({30, 30, 30, isClearBackground(background) ? uint8_t{0} : kDimAlpha}, w, h);
  addChild(panelLayer, 0);
  popup::addTouchBarrier(panelLayer, popup::kBarrierLogLine);
  engine::Node* inner = engine::Layer::create();
  inner->setContentSize({w, h});
  panelLayer->addChild(inner);
  const auto centred = [inner, w, h](const std::string& path, float lift) {
    engine::Node* sprite = ui::sprite(path);
    sprite->setPosition(w / 2, h / 2 + lift);
    inner->addChild(sprite, 0);
    return sprite;
  };
  // Added first, so the step's own background and picture lie over it.
  if (DataUser::getInstance()->tutorialPhase <= 1 && DataUser::getInstance()->isWideScreen) {
    centred(Manager::getPathServerImage("image/bg/bg_x0.png"), 0);
  }
  // Both tests are needed: "1" passes namesFile and would otherwise be looked up as a picture
  // called "1".
  if (namesFile(background) && !isClearBackground(background)) centred(Manager::getPathServerImage("image/bg/" + background), 0);
  if (namesFile(picture)) {
    centred(Manager::getPathServerImage("image/tutorial/popup_imgback.png"), kPictureBackLift);
    centred(Manager::getPathServerImage("image/tutorial/" + picture), kPictureLift);
  }
  engine::Node* frame = centred(Manager::getPathServerImage("image/tutorial/frame_txt_tutorial.png"), -kTextFrameDrop);
  engine::Label* text = Manager::getCommonLbl(kTextSize);
  text->setTextColor(Manager::hexToColor(kInk, 255));
  // The text area is sized from the frame picture, 40 narrower and 30 shorter, so a different
  // picture changes where the message wraps.
  text->setDimensions(frame->getContentSize().width - kTextMarginX, frame->getContentSize().height - kTextMarginY);
  text->setLineHeight(kTextLineHeight);
  text->setString(message);
  text->setPosition(kTextAt);
  frame->addChild(text);
  engine::Node* next = ui::imageButton(Manager::getPathServerImage("image/tutorial/" + fieldOf(step, "BTN_FILE").asString()),
                                       [this](engine::Ref* sender) { onBtn(sender); });
  next->setPosition(w / 2 + kNextAt.x, h / 2 + kNextAt.y);
  inner->addChild(next, kNextZ);
}

void NodeCommonTutorial::onBtn(engine::Ref*) {
  Manager::playSE(Manager::kSePositive, false);
  if (hasParentNode) {
    if (parentNode) parentNode->eventFromView("onTutorialNext", nullptr);
  } else if (parentScene) {
    parentScene->eventFromView("onTutorialNext", nullptr);
  }
}
