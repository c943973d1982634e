/*
 * Builds the six-button lesson menu and turns a press into a named event for the parent scene.
 * Both a tap and the automatic press made by step() go through onMenu, which sets isAnimating and
 * hands the event's name to hideNodes. That name comes back through eventFromView once the buttons
 * are out, and is passed on to the scene.
 */
#include "scenes/lesson/NodeGameLessonTop.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/lesson/LessonParts.h"

namespace {

constexpr float kColumnX = 232;
constexpr float kColumnTop = 155;
constexpr float kColumnStep = 105;
constexpr float kBottomRowY = -265;
constexpr float kBottomLeftX = 131;
constexpr float kBottomRightX = 341;
constexpr int kFirstAutoMode = 2;
constexpr int kLastAutoMode = 4;

// A tag outside 0 to 5 gives an empty name, which eventFromView drops.
const char* eventOf(int tag) {
  static const char* const events[] = {"onParty", "onLesson", "onEvolve", "onLimitBreak", "onSale", "onList"};
  return tag >= 0 && tag < NodeGameLessonTop::kButtonCount ? events[tag] : "";
}

}  // namespace

NodeGameLessonTop* NodeGameLessonTop::createWithParent(Base* scene) { return createForScene<NodeGameLessonTop>(scene); }

void NodeGameLessonTop::onEnter() {
  BaseNode::onEnter();
  // A second entry must not add the buttons and the schedule again.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  setUpUi();
  schedule([this](float) { step(); }, 0, "subMode");
}

void NodeGameLessonTop::setUpUi() {
  lessonparts::addLayer(*this, false);
  const float w = visibleSize.width / 2;
  const float h = visibleSize.height / 2;
  for (int tag = 0; tag < kButtonCount; ++tag) {
    // Tags 0 to 3 run down the column at offsets 155, 50, -55 and -160; tags 4 and 5 share the
    // bottom row.
    const engine::Vec2 at = tag < 4 ? engine::Vec2{w + kColumnX, h + kColumnTop - kColumnStep * static_cast<float>(tag)}
                                    : engine::Vec2{w + (tag == 4 ? kBottomLeftX : kBottomRightX), h + kBottomRowY};
    buttons[static_cast<size_t>(tag)] = lessonparts::addButton(
        panelLayer, "image/lesson/btn_" + std::to_string(tag + 1) + ".png", at, [this](engine::Ref* s) { onMenu(s); },
        1, tag);
    slideRightNodes.push_back(buttons[static_cast<size_t>(tag)]);
  }
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameLessonTop::onMenu(engine::Ref* sender) {
  if (lessonparts::isBusy(*this)) return;
  auto* button = dynamic_cast<engine::Node*>(sender);
  // The sender is the menu's item; its menu carries the tag.
  const int tag = button && button->getParent() ? button->getParent()->getTag() : -1;
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  parentScene->showLoading();
  hideNodes(eventOf(tag));
  parentScene->eventFromView("hideLeaderCharaImg", nullptr);
}

void NodeGameLessonTop::eventFromView(std::string name, engine::Ref*) {
  if (name == "onEndShowNodes" || name.empty()) return;
  parentScene->eventFromView(name, nullptr);
}

void NodeGameLessonTop::step() {
  DataUser* user = DataUser::getInstance();
  if (isAnimating || user->sceneSubMode < kFirstAutoMode || user->sceneSubMode > kLastAutoMode) return;
  const int tag = user->sceneSubMode - 1;
  // Cleared before the press so that one request presses once. Sub-mode 3, for example, gives tag
  // 2, "onEvolve".
  user->sceneSubMode = 0;
  onMenu(ui::buttonItem(buttons[static_cast<size_t>(tag)]));
}
