/*
 * Builds a scrolling column of event rows and reports the one tapped. onEnter loads and sorts the
 * events, builds the rows and, when a jump is pending, leaves at once for that event. Tapping a
 * row or going back starts a slide that carries an event name, and eventFromView passes that name
 * on to parentScene. A row's tag, its entry in events and its entry in openedLabels share one
 * index, so the three must stay in step.
 */
#include "scenes/story/NodeGameStoryEventChapterList.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr const char* kHeader = "image/story/header_eventstory.png";
constexpr engine::Size kWindow{539, 532};
constexpr float kRowPitch = 133;
constexpr const char* kCountColour = "363636";
constexpr engine::Vec2 kOpenedAt{70, 13};
constexpr engine::Vec2 kStagesAt{70, -11};

engine::Label* countLabel(int size, const engine::Vec2& at, const std::string& text) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  label->setTextColor(Manager::hexToColor(kCountColour, 255));
  label->setPosition(at);
  label->setString(text);
  return label;
}


}  // namespace

NodeGameStoryEventChapterList* NodeGameStoryEventChapterList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryEventChapterList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameStoryEventChapterList::onEnter() {
  BaseNode::onEnter();
  // onEnter runs again whenever the node re-enters the tree; without this guard a second set of
  // rows and labels would be added.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  events = DataUser::sortData(DataMaster::getInstance()->getEventStoryMain(), "EVENT_ID", false);
  setUpUi();
  DataUser* user = DataUser::getInstance();
  // A pending jump acts like a tap on that event: it writes the same selection and leaves under
  // the same event name. The target is set back to 0 so that the next visit shows the list
  // normally.
  if (user->jumpTargetId > 0) {
    user->eventStoryEventId = user->jumpTargetId;
    user->storyListScrollPercent = storylist::kNoScrollPosition;
    user->jumpTargetId = 0;
    hideNodes("onEventChapterSelect");
  }
}

void NodeGameStoryEventChapterList::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, kHeader);
  storylist::addBackButton(*this, [this] { onBack(); });
  const int count = static_cast<int>(events.size());
  // The container is never shorter than the window, which keeps a short list at the top. Three
  // events need 399 but get 532, putting the first row's centre at 465.5; five get 665, with
  // centres from 598.5 down to 66.5.
  const float height = std::max(kWindow.height, static_cast<float>(count) * kRowPitch);
  engine::Node* container = engine::Node::create();
  container->setContentSize({kWindow.width, height});
  for (int i = 0; i < count; ++i) {
    const FieldMap& event = events[static_cast<size_t>(i)];
    NodeCommonScrollButton* row = NodeCommonScrollButton::createWithParams(
        storylist::pictureOr(engine::formatText("image/story/btn_event%d.png", fieldOf(event, "EVENT_ID").asInt())), [this](engine::Ref* sender) { onSelect(sender); });
    row->setTag(i);
    row->setPosition(kWindow.width / 2, height - static_cast<float>(i) * kRowPitch - kRowPitch / 2);
    // The text is only a filler until updateData, called after the loop, writes the real count.
    engine::Label* opened = countLabel(19, kOpenedAt, "99");
    row->addChild(opened, 1);
    openedLabels.push_back(opened);
    row->addChild(countLabel(15, kStagesAt, std::to_string(fieldOf(event, "STAGE_COUNT").asInt())), 1);
    container->addChild(row);
  }
  updateData();
  const engine::Vec2 at(269 + (visibleSize.width - kWindow.width) / 2, visibleSize.height / 2 - 320);
  storylist::addList(*this, container, kWindow, at);
  storylist::addTapShields(*this, at, kWindow.height);
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Recounts the opened stages from the user's saved rows and rewrites the existing labels, so it
// can be called again without rebuilding. Rows whose STATUS is 0 or lower are not counted, and an
// event with no saved rows shows 0.
void NodeGameStoryEventChapterList::updateData() {
  const FieldMapList opened = DataUser::getInstance()->userEventStoryStatus_get();
  for (size_t i = 0; i < events.size() && i < openedLabels.size(); ++i) {
    const int eventId = fieldOf(events[i], "EVENT_ID").asInt();
    const auto count = std::count_if(opened.begin(), opened.end(), [eventId](const FieldMap& row) {
      return fieldOf(row, "EVENT_ID").asInt() == eventId && fieldOf(row, "STATUS").asInt() > 0;
    });
    openedLabels[i]->setString(std::to_string(count));
  }
}

void NodeGameStoryEventChapterList::onSelect(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  DataUser* user = DataUser::getInstance();
  // The sender has to be a row of this list, because its tag is used unchecked as an index into
  // events.
  user->eventStoryEventId = fieldOf(events[static_cast<size_t>(dynamic_cast<engine::Node*>(sender)->getTag())], "EVENT_ID").asInt();
  user->storyListScrollPercent = storylist::kNoScrollPosition;
  storylist::slideOut(*this, "onEventChapterSelect", Manager::kSePositive, sender);
}

void NodeGameStoryEventChapterList::onBack() { storylist::slideOut(*this, "backToTop", Manager::kSeNegative, nullptr); }

void NodeGameStoryEventChapterList::eventFromView(std::string name, engine::Ref*) {
  // The name changes on the way up: the main chapter list forwards a plain "backToTop", so the
  // parent can tell the two lists apart.
  if (name == "backToTop") parentScene->eventFromView("backToTopFromEvent", nullptr);
  if (name == "onEventChapterSelect") parentScene->eventFromView(name, nullptr);
}
