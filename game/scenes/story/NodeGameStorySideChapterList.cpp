/*
 * Lists the chapters of the side story chosen in DataUser::sideStorySubId and passes the picked
 * one on through DataUser::sideStoryId. onEnter loads the rows and builds the column once, then
 * either waits for a tap or follows a pending jump straight to a chapter. Leaving goes through an
 * event name that eventFromView relays to the parent scene.
 */
#include "scenes/story/NodeGameStorySideChapterList.h"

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
constexpr float kChapterPitch = 176;
constexpr float kChapterWindowHeight = 558;

}  // namespace

NodeGameStorySideChapterList* NodeGameStorySideChapterList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStorySideChapterList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameStorySideChapterList::onEnter() {
  BaseNode::onEnter();
  // A later onEnter must not add the layer and its buttons a second time.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  chapters = DataMaster::getInstance()->getSideStoryChapter(DataUser::getInstance()->sideStorySubId);
  setUpUi();
  DataUser* user = DataUser::getInstance();
  // A pending jump takes the same exit as a tap, with the target stored where onSelect stores
  // STORY. It is reset to 0 so that the next visit shows the list normally.
  if (user->jumpTargetSubId > 0) {
    user->sideStoryId = user->jumpTargetSubId;
    user->storyListScrollPercent = storylist::kNoScrollPosition;
    user->jumpTargetSubId = 0;
    hideNodes("onSideChapterSelect");
  }
}

void NodeGameStorySideChapterList::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, kHeader);
  storylist::addBackButton(*this, [this] { onBack(); });
  const int count = static_cast<int>(chapters.size());
  // The first callback mirrors the index, so with four chapters 0 gives 3 and 3 gives 0; the
  // picture callback uses i directly as the position in chapters.
  engine::Node* container = storylist::buttonColumn(
      count, kColumnWidth, kChapterPitch, kChapterWindowHeight, [count](int i) { return count - 1 - i; },
      [this](int i) {
        const FieldMap& chapter = chapters[static_cast<size_t>(i)];
        return storylist::pictureOr(engine::formatText("image/story/side/btn_side%d_%d.png", fieldOf(chapter, "SUB_ID").asInt(),
                                           fieldOf(chapter, "STORY").asInt()));
      },
      [this](engine::Ref* sender) { onSelect(sender); });
  // On a 960 by 640 screen this gives x = 269 + 210.5 = 479.5 and y = 0.
  const engine::Vec2 at(269 + (visibleSize.width - kColumnWidth) / 2, visibleSize.height / 2 - 320);
  storylist::addList(*this, container, {kColumnWidth, kChapterWindowHeight}, at);
  storylist::addTapShields(*this, at, kChapterWindowHeight);
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameStorySideChapterList::onSelect(engine::Ref* sender) {
  // Checked before anything is written, so a tap while the panel is busy cannot change the chosen
  // chapter.
  if (storylist::isBusy(*this)) return;
  DataUser* user = DataUser::getInstance();
  // The button's tag must be a valid index into chapters, as it is used unchecked.
  user->sideStoryId = fieldOf(chapters[static_cast<size_t>(dynamic_cast<engine::Node*>(sender)->getTag())], "STORY").asInt();
  user->storyListScrollPercent = storylist::kNoScrollPosition;
  storylist::slideOut(*this, "onSideChapterSelect", Manager::kSePositive, sender);
}

void NodeGameStorySideChapterList::onBack() { storylist::slideOut(*this, "backToTop", Manager::kSeNegative, nullptr); }

void NodeGameStorySideChapterList::eventFromView(std::string name, engine::Ref*) {
  // The parent knows this exit by another name, so "backToTop" is translated, while the selection
  // passes through unchanged.
  if (name == "backToTop") parentScene->eventFromView("backToSideMaster", nullptr);
  if (name == "onSideChapterSelect") parentScene->eventFromView(name, nullptr);
}
