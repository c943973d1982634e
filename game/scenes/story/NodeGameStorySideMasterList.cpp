/*
 * Builds a scrolling column of picture buttons, one per side-story group, and stores the chosen
 * group in DataUser. The first onEnter loads the master rows before setUpUi, because the button
 * count and pictures come from them. A tap or a pending jump target writes sideStorySubId before
 * the slide-out starts. eventFromView then passes the event to parentScene, so the id is already
 * in place when the parent reacts.
 */
#include "scenes/story/NodeGameStorySideMasterList.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr const char* kHeader = "image/story/header_sidestory.png";
constexpr float kColumnWidth = 539;
constexpr float kGroupPitch = 166;
constexpr float kGroupWindowMargin = 200;
constexpr float kGroupWindowY = 100;

}  // namespace

NodeGameStorySideMasterList* NodeGameStorySideMasterList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStorySideMasterList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameStorySideMasterList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  groups = DataMaster::getInstance()->getSideStoryMaster();
  setUpUi();
  // A positive jumpTargetId stands in for a tap: it becomes the group id, then is zeroed so that
  // the next list to be built does not jump again.
  DataUser* user = DataUser::getInstance();
  if (user->jumpTargetId > 0) {
    user->sideStorySubId = user->jumpTargetId;
    user->storyListScrollPercent = storylist::kNoScrollPosition;
    user->jumpTargetId = 0;
    hideNodes("onSideSubIdSelect");
  }
}

void NodeGameStorySideMasterList::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, kHeader);
  storylist::addBackButton(*this, [this] { onBack(); });
  const float window = visibleSize.height - kGroupWindowMargin;
  engine::Node* container = storylist::buttonColumn(
      static_cast<int>(groups.size()), kColumnWidth, kGroupPitch, window, [](int i) { return i; },
      [this](int i) {
        return storylist::pictureOr(engine::formatText("image/story/side/btn_side%d.png", fieldOf(groups[static_cast<size_t>(i)], "SUB_ID").asInt()));
      },
      [this](engine::Ref* sender) { onSelect(sender); });
  // 269 is about half of kColumnWidth, so a 640-wide screen gives x = 269 + 50.5 = 319.5, close to
  // its middle.
  const engine::Vec2 at(269 + (visibleSize.width - kColumnWidth) / 2, kGroupWindowY);
  storylist::addList(*this, container, {kColumnWidth, window}, at);
  storylist::addTapShields(*this, at, window);
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameStorySideMasterList::onSelect(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  DataUser* user = DataUser::getInstance();
  // The sender's tag is used as an index into groups, so groups must keep the order it had when
  // the buttons were built.
  user->sideStorySubId = fieldOf(groups[static_cast<size_t>(dynamic_cast<engine::Node*>(sender)->getTag())], "SUB_ID").asInt();
  user->storyListScrollPercent = storylist::kNoScrollPosition;
  storylist::slideOut(*this, "onSideSubIdSelect", Manager::kSePositive, sender);
}

void NodeGameStorySideMasterList::onBack() { storylist::slideOut(*this, "backToTop", Manager::kSeNegative, nullptr); }

void NodeGameStorySideMasterList::eventFromView(std::string name, engine::Ref*) {
  // Only the back event changes its name on the way up; the group choice is forwarded as it came.
  if (name == "backToTop") parentScene->eventFromView("backToTopFromSide", nullptr);
  if (name == "onSideSubIdSelect") parentScene->eventFromView(name, nullptr);
}

