/*
 * Builds a four-entry menu and turns a tap, or a sub-mode left in DataUser, into one of four
 * family events. Both ways end in hideNodes with the family name, and eventFromView forwards that
 * name to parentScene. The labels on the entries are filled from user and master data by the three
 * update methods, which need setUpUi to have created the labels first.
 */
#include "scenes/story/NodeGameStoryTop.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {

// The height is four entries of 153. The window below shows three and a half of them (535.5),
// which leaves 76.5 to scroll.
constexpr engine::Size kContainer{762, 612};
constexpr engine::Size kWindow{762, 535.5f};
constexpr float kEntryPitch = 153;
constexpr int kLabelSize = 16;
constexpr float kWideLabel = 240;
constexpr engine::Color4B kLabelColour{54, 54, 54, 255};
constexpr engine::Vec2 kTitleAt{-71, -51.5f};
constexpr engine::Vec2 kPointsAt{-7, -51.5f};
constexpr int kLockedEventStage = -1;

struct Entry {
  const char* picture;
  const char* family;
};
// The order matters: setUpUi attaches the labels by index. The family string is both the event
// given to hideNodes and the name eventFromView looks for, so one entry here serves both ends.
constexpr Entry kEntries[] = {{"image/story/btn_main.png", "onMainStory"},
                              {"image/story/btn_side.png", "onSideStory"},
                              {"image/story/btn_personal.png", "onPersonalStory"},
                              {"image/story/btn_event.png", "onEventStory"}};

// Sub-modes of the story top's scene ids 43, 44 and 45.
constexpr int kPersonalMode = 2;
constexpr int kEventMode = 3;
constexpr int kSideMode = 4;

// The label becomes a child of the entry, so it scrolls and slides with the button, and its
// position is relative to that button.
engine::Label* entryLabel(engine::Node* entry, const engine::Vec2& at, bool wide) {
  engine::Label* label = Manager::getCommonLbl(kLabelSize);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  if (wide) label->setWidth(kWideLabel);
  label->setTextColor(kLabelColour);
  label->setPosition(at);
  entry->addChild(label, 1);
  return label;
}

}  // namespace

NodeGameStoryTop* NodeGameStoryTop::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryTop>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameStoryTop::onEnter() {
  BaseNode::onEnter();
  if (!isSetUp_) {
    isSetUp_ = true;
    setUpUi();
  }
  // Runs on every entry, outside the set-up guard, so a sub-mode set while this panel already
  // exists is still followed.
  openBySubMode();
}

void NodeGameStoryTop::setUpUi() {
  storylist::addLayer(*this);
  engine::Node* container = engine::Node::create();
  container->setContentSize(kContainer);
  for (int i = 0; i < 4; ++i) {
    const Entry& entry = kEntries[i];
    NodeCommonScrollButton* button = NodeCommonScrollButton::createWithParams(
        Manager::getPathServerImage(entry.picture), [this, family = std::string(entry.family)](engine::Ref* sender) { onEntry(sender, family); });
    button->setOpacityCascade(false);
    // Entries are placed by their centres from the top down: y is 535.5, 382.5, 229.5 and 76.5.
    button->setPosition(kContainer.width / 2, kContainer.height - static_cast<float>(i) * kEntryPitch - kEntryPitch / 2);
    container->addChild(button);
    if (i == 0) mainTitleLabel = entryLabel(button, kTitleAt, true);
    if (i == 1) sidePointLabel = entryLabel(button, kPointsAt, false);
    if (i == 2) personalPointLabel = entryLabel(button, kPointsAt, false);
    if (i == 3) eventCountLabel = entryLabel(button, kTitleAt, true);
  }
  // These calls use the label pointers without a null check, so they must come after the loop that
  // creates them.
  updateMainTitle();
  updateStoryPoint();
  updateEventLbl();
  const engine::Vec2 at((visibleSize.width - kWindow.width) / 2 + 269, visibleSize.height / 2 - 320);
  storylist::addList(*this, container, kWindow, at);
  storylist::addTapShields(*this, at, kWindow.height);
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameStoryTop::openBySubMode() {
  DataUser* user = DataUser::getInstance();
  const int mode = user->sceneSubMode;
  const char* family = mode == kPersonalMode ? "onPersonalStory" : mode == kEventMode ? "onEventStory"
                                                                    : mode == kSideMode ? "onSideStory"
                                                                                        : nullptr;
  if (!family) return;
  // The mode is used up here; otherwise the next onEnter would open the same family again. A mode
  // that matches no family is left as it is.
  user->sceneSubMode = 0;
  if (mode == kPersonalMode) parentScene->eventFromView("hideLeaderCharaImg", nullptr);
  hideNodes(family);
}

void NodeGameStoryTop::onEntry(engine::Ref* sender, const std::string& family) {
  if (storylist::isBusy(*this)) return;
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Personal stories ask the parent to hide the leader's image before the slide begins, as
  // openBySubMode does too.
  if (family == "onPersonalStory") parentScene->eventFromView("hideLeaderCharaImg", nullptr);
  hideNodes(family);
}

void NodeGameStoryTop::eventFromView(std::string name, engine::Ref*) {
  // Only the four family names go up to the parent; other names, such as onEndShowNodes, stop
  // here.
  for (const Entry& entry : kEntries) {
    if (name == entry.family) parentScene->eventFromView(name, nullptr);
  }
}

void NodeGameStoryTop::updateMainTitle() {
  DataUser* user = DataUser::getInstance();
  FieldMap stage = user->userMainStoryStatus_get_unread();
  int story = fieldOf(stage, "STORY_ID").asInt();
  int number = fieldOf(stage, "STAGE_ID").asInt();
  // With no unread stage, the label falls back to the current story and stage of the user's
  // progress. Stage 5 is then shown as 第5話： followed by its title.
  if (stage.empty()) {
    const FieldMap progress = user->userMainStoryProgress_get();
    story = fieldOf(progress, "CURRENT_STORY").asInt();
    number = fieldOf(progress, "CURRENT_STAGE").asInt();
  }
  const std::string title = fieldOf(DataMaster::getInstance()->getMainStory(story, number), "TITLE").asString();
  mainTitleLabel->setString(engine::formatText("第%d話：%s", number, title.c_str()));
}

void NodeGameStoryTop::updateStoryPoint() {
  const std::string points = std::to_string(DataUser::getInstance()->userStoryPoint);
  personalPointLabel->setString(points);
  sidePointLabel->setString(points);
}

// Counts the event stages without an opened status row, looking only at those with OPEN_POINT -1
// or a positive DAY_OPEN. Take three stages with OPEN_POINT/DAY_OPEN of -1/0, 0/3 and 10/0: the
// third is skipped, and if only the first has been opened the label shows 1.
void NodeGameStoryTop::updateEventLbl() {
  DataUser* user = DataUser::getInstance();
  const FieldMapList opened = user->userEventStoryStatus_get();
  int locked = 0;
  for (const FieldMap& stage : DataMaster::getInstance()->getEventStory()) {
    if (fieldOf(stage, "OPEN_POINT").asInt() != kLockedEventStage && fieldOf(stage, "DAY_OPEN").asInt() <= 0) continue;
    // Event and stage must both match, and a row whose STATUS is 0 or less still counts as locked.
    const bool isOpened = std::any_of(opened.begin(), opened.end(), [&stage](const FieldMap& row) {
      return fieldOf(row, "EVENT_ID").asInt() == fieldOf(stage, "EVENT_ID").asInt() &&
             fieldOf(row, "STAGE_ID").asInt() == fieldOf(stage, "STAGE").asInt() && fieldOf(row, "STATUS").asInt() > 0;
    });
    if (!isOpened) ++locked;
  }
  eventCountLabel->setString(locked > 0 ? engine::formatText("未開放ストーリー %d", locked) : "全ストーリー開放済");
}
