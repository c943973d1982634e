/*
 * Lists the main story's chapters as buttons in a scrolling column, built entirely in init from
 * the user's current progress. A tap stores the chapter in DataUser and starts the slide out; the
 * slide's event name then passes through eventFromView to parentScene.
 */
#include "scenes/story/NodeGameStoryMainChapterList.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr const char* kHeader = "image/story/header_mainstory.png";
constexpr engine::Size kWindow{539, 558};
constexpr float kRowPitch = 176;
}  // namespace

NodeGameStoryMainChapterList* NodeGameStoryMainChapterList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryMainChapterList>();
  // Set only after createNode has returned, so nothing that runs during creation can rely on
  // parentScene.
  if (panel) panel->parentScene = scene;
  return panel;
}

bool NodeGameStoryMainChapterList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  chapters = DataMaster::getInstance()->getChapterTitle(
      fieldOf(DataUser::getInstance()->userMainStoryProgress_get(), "CURRENT_STORY").asInt());
  setUpUi();
  return true;
}

void NodeGameStoryMainChapterList::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, kHeader);
  storylist::addBackButton(*this, [this] { onBack(); });
  const int count = static_cast<int>(chapters.size());
  // At least the window's height, so few chapters still start at the top. Three need 528 and get
  // 558, with the first centre at 470; four get 704, with centres from 616 down to 88.
  const float height = std::max(kWindow.height, static_cast<float>(count) * kRowPitch);
  engine::Node* container = engine::Node::create();
  container->setContentSize({kWindow.width, height});
  for (int i = 0; i < count; ++i) {
    // The newest chapter on top.
    const int index = count - 1 - i;
    const FieldMap& chapter = chapters[static_cast<size_t>(index)];
    const int story = fieldOf(chapter, "STORY").asInt();
    // Any value but 1 gives the "_off" picture and a callback that only writes to the log, so a
    // greyed chapter never reaches onSelect.
    const bool enabled = fieldOf(chapter, "IS_ENABLE").asInt() == 1;
    const std::string picture =
        Manager::getPathServerImage(engine::formatText(enabled ? "image/story/btn_main%d.png" : "image/story/btn_main%d_off.png", story));
    NodeCommonScrollButton* button = NodeCommonScrollButton::createWithParams(
        picture, enabled ? NodeCommonScrollButton::Callback([this](engine::Ref* sender) { onSelect(sender); })
                         : NodeCommonScrollButton::Callback([](engine::Ref*) { engine::log("dmy"); }));
    // The tag is the position in chapters, not on screen: of five chapters the top button carries
    // 4. onSelect depends on this to find the right row.
    button->setTag(index);
    button->setPosition(kWindow.width / 2, height - static_cast<float>(i) * kRowPitch - kRowPitch / 2);
    container->addChild(button);
  }
  const engine::Vec2 at(269 + (visibleSize.width - kWindow.width) / 2, visibleSize.height / 2 - 320);
  storylist::addList(*this, container, kWindow, at);
  storylist::addTapShields(*this, at, kWindow.height);
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameStoryMainChapterList::onSelect(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  DataUser* user = DataUser::getInstance();
  // Stored before the slide starts, because the stage list reads mainStoryId while it is being
  // initialised.
  user->mainStoryId = fieldOf(chapters[static_cast<size_t>(dynamic_cast<engine::Node*>(sender)->getTag())], "STORY").asInt();
  // Drops the position kept from another chapter, so the stage list chooses its own starting
  // point.
  user->storyListScrollPercent = storylist::kNoScrollPosition;
  storylist::slideOut(*this, "onChapterSelect", Manager::kSePositive, sender);
}

void NodeGameStoryMainChapterList::onBack() { storylist::slideOut(*this, "backToTop", Manager::kSeNegative, nullptr); }

void NodeGameStoryMainChapterList::eventFromView(std::string name, engine::Ref*) {
  // Other names, such as the "onEndShowNodes" given to showNodes, stop here and do not reach the
  // parent.
  if (name == "onChapterSelect" || name == "backToTop") parentScene->eventFromView(name, nullptr);
}
