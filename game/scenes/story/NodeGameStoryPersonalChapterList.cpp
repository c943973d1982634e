/*
 * Lays the girls out as a grid of buttons, each with its counts of opened and available stories
 * and a profile percentage. onEnter loads the girls, builds the grid and follows a pending jump if
 * there is one. updateData can refresh the figures later without rebuilding, because the three
 * label vectors keep the order of girls. Leaving in either direction goes through a slide and then
 * eventFromView, which has the parent change the character picture before it passes the event on.
 */
#include "scenes/story/NodeGameStoryPersonalChapterList.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/story/NodeGameStoryPersonalProfile.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr const char* kHeader = "image/story/header_personalstory.png";
constexpr const char* kBackground = "image/bg/bg3.png";
constexpr float kPointShiftX = -396;
constexpr int kColumns = 4;
constexpr float kCellWidth = 203;
constexpr float kCellHeight = 246;
constexpr float kGridTop = 184;
constexpr float kLabelWidth = 203;
constexpr int kLabelZ = 2;
// Indexed by place in the grid, not by the girl's ID, so kGirls must not exceed the eight entries
// here.
constexpr engine::Color3B kGirlColours[] = {{245, 105, 130}, {46, 188, 243}, {255, 148, 44}, {73, 81, 181},
                                            {221, 89, 124},  {230, 154, 8},  {115, 58, 152}, {0, 121, 132}};

engine::Label* girlLabel(engine::Node* button, int size, engine::TextHAlignment alignment, const engine::Vec2& at,
                         const engine::Color3B& colour) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setAlignment(alignment, engine::TextVAlignment::TOP);
  label->setWidth(kLabelWidth);
  label->setTextColor({colour.r, colour.g, colour.b, 255});
  label->setPosition(at);
  button->addChild(label, kLabelZ);
  return label;
}

}  // namespace

NodeGameStoryPersonalChapterList* NodeGameStoryPersonalChapterList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryPersonalChapterList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameStoryPersonalChapterList::onEnter() {
  BaseNode::onEnter();
  // Entering the tree again must not add a second grid or append to the label vectors, whose
  // indexes have to match girls.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  girls = DataMaster::getInstance()->getPersonalChapterTitle();
  setUpUi();
  DataUser* user = DataUser::getInstance();
  // Takes the same way out as a tap, with the target ID as the chosen girl. Clearing jumpTargetId
  // keeps the next visit from jumping again.
  if (user->jumpTargetId > 0) {
    user->personalStoryId = user->jumpTargetId;
    user->storyListScrollPercent = storylist::kNoScrollPosition;
    user->jumpTargetId = 0;
    hideNodes("onPersonalChapterSelect");
  }
}

void NodeGameStoryPersonalChapterList::setUpUi() {
  // Comes first because the background and the buttons are added to panelLayer.
  storylist::addLayer(*this);
  engine::Node* background = ui::sprite(Manager::getPathServerImage(kBackground));
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  panelLayer->addChild(background, 0);
  storylist::addHeader(*this, kHeader);
  storylist::addBackButton(*this, [this] { onBack(); });
  storyPointLabel = storylist::addStoryPoints(*this, visibleSize.width / 2 + kPointShiftX);
  // Stops at whichever is smaller, the grid's size or the number of rows loaded, so short data
  // leaves empty cells.
  for (int i = 0; i < kGirls && i < static_cast<int>(girls.size()); ++i) addGirl(i);
  // Needs the point label and the girls' labels to exist, as it writes to them without checking.
  updateData();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameStoryPersonalChapterList::addGirl(int index) {
  const int girl = fieldOf(girls[static_cast<size_t>(index)], "ID").asInt();
  NodeCommonScrollButton* button = NodeCommonScrollButton::createWithParams(
      Manager::getPathServerImage(engine::formatText("image/story/btn_girl%d.png", girl)), [this](engine::Ref* sender) { onSelect(sender); });
  const int column = index % kColumns;
  const int line = index / kColumns;
  // The four columns, 812 wide together, are centred. On a width of 1136 the first centre is at
  // 263.5 and the next at 466.5; the lines sit 61 above and 185 below the middle of the screen.
  button->setPosition(kCellWidth / 2 + (visibleSize.width - kColumns * kCellWidth) / 2 + static_cast<float>(column) * kCellWidth,
                      visibleSize.height / 2 + kGridTop - static_cast<float>(line) * kCellHeight - kCellHeight / 2);
  button->setTag(index);
  panelLayer->addChild(button, 1);
  (line == 0 ? slideRightNodes : slideLeftNodes).push_back(button);
  const engine::Color3B& colour = kGirlColours[index];
  // These three are pushed together, once per girl, so that one index reaches all of them in
  // updateData.
  openedLabels.push_back(girlLabel(button, 19, engine::TextHAlignment::CENTER, {-54, -58}, colour));
  availableLabels.push_back(girlLabel(button, 15, engine::TextHAlignment::CENTER, {-54, -82}, colour));
  percentLabels.push_back(girlLabel(button, 19, engine::TextHAlignment::RIGHT, {-233, -78.5f}, colour));
}

void NodeGameStoryPersonalChapterList::updateData() {
  DataUser* user = DataUser::getInstance();
  storyPointLabel->setString(storylist::storyPointText());
  // Fetched once and handed to openPercent for each girl.
  const FieldMapList profile = DataMaster::getInstance()->getProfileData();
  for (size_t i = 0; i < openedLabels.size(); ++i) {
    const int girl = fieldOf(girls[i], "ID").asInt();
    int available = 0;
    for (const FieldMap& stage : DataMaster::getInstance()->getPersonalStoryList(girl)) {
      const bool released = fieldOf(user->userPersonalStoryStatus_get(girl, fieldOf(stage, "STAGE").asInt()), "STATUS").asInt() >= 0;
      // A stage with DAY_OPEN 0 always counts; any other counts only once its saved status is 0 or
      // more. Of ten stages, three with a DAY_OPEN and one of those at status 0, eight are
      // available.
      if (fieldOf(stage, "DAY_OPEN").asInt() == 0 || released) ++available;
    }
    openedLabels[i]->setString(std::to_string(user->userPersonalStoryStatus_get_opend(girl).size()));
    availableLabels[i]->setString(std::to_string(available));
    percentLabels[i]->setString(std::to_string(NodeGameStoryPersonalProfile::openPercent(girl, profile)));
  }
}

void NodeGameStoryPersonalChapterList::onSelect(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  DataUser* user = DataUser::getInstance();
  // The tag is a grid index, so it is turned into the girl's ID here; the rest of the story
  // screens work with the ID.
  user->personalStoryId = fieldOf(girls[static_cast<size_t>(dynamic_cast<engine::Node*>(sender)->getTag())], "ID").asInt();
  user->storyListScrollPercent = storylist::kNoScrollPosition;
  storylist::slideOut(*this, "onPersonalChapterSelect", Manager::kSePositive, sender);
}

void NodeGameStoryPersonalChapterList::onBack() {
  storylist::slideOut(*this, "backToTopFromPersonal", Manager::kSeNegative, nullptr);
}

void NodeGameStoryPersonalChapterList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPersonalChapterSelect") {
    // Sent before the selection event, so the parent handles the picture first. personalStoryId is
    // already set by then, on a tap as well as on a jump.
    parentScene->eventFromView("showCharaImg", nullptr);
    parentScene->eventFromView(name, nullptr);
  } else if (name == "backToTopFromPersonal") {
    parentScene->eventFromView("showLeaderCharaImg", nullptr);
    parentScene->eventFromView(name, nullptr);
  }
}
