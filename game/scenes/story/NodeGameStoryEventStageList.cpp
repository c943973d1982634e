/*
 * Fills in the event-specific parts of StoryStageList: which stages to list, the state and picture
 * of each, the cost text and button, and how an opened stage is saved. Nearly all of these depend
 * on eventId, which onEnter copies from DataUser once, before the rows are built.
 */
#include "scenes/story/NodeGameStoryEventStageList.h"

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/TextFormat.h"
#include "scenes/story/StoryLockKey.h"

namespace {

constexpr int kEventOnly = -1;
constexpr int kRewarded = 3;
constexpr int kStoryKind = 2;
constexpr int kFirstEvent = 1;

bool exists(const std::string& path) { return !engine::FileUtils::getInstance().fullPathForFilename(path).empty(); }

}  // namespace

NodeGameStoryEventStageList* NodeGameStoryEventStageList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryEventStageList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameStoryEventStageList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  // Has to come before setUpUi, since the stage query, the states and the picture names are all
  // made from eventId.
  eventId = DataUser::getInstance()->eventStoryEventId;
  setUpUi();
}

FieldMapList NodeGameStoryEventStageList::stageRows() const { return DataMaster::getInstance()->getEventStoryList(eventId); }

StoryStageList::RowState NodeGameStoryEventStageList::stateOf(const FieldMap& stage, int) {
  const FieldMap state = DataUser::getInstance()->getEventStageStatus(stage, eventId, intOf(stage, "STAGE"));
  RowState row;
  row.status = intOf(state, "STATUS");
  row.opened = fieldOf(state, "IS_OPEND").asBool();
  row.openable = fieldOf(state, "ENABLE_OPEN").asBool();
  // Locked rows carry their reward icon, unseen until they open.
  row.showsReward = !row.opened || row.status == 1;
  return row;
}

std::string NodeGameStoryEventStageList::rowPicture(const FieldMap&, const RowState& state) const {
  // Status 1 and 2 both keep the "_new" picture, while the unread badge goes with status 1 alone;
  // from 3 upwards the plain picture is used.
  return picture(engine::formatText(state.status >= kRewarded ? "image/story/sell_event%d.png" : "image/story/sell_event%d_new.png", eventId));
}

std::string NodeGameStoryEventStageList::lockedPicture(const FieldMap&) const {
  // An event without its own greyed picture borrows that of event 1, so event 7 would fall back to
  // sell_event1_off.png.
  const std::string own = picture(engine::formatText("image/story/sell_event%d_off.png", eventId));
  return exists(own) ? own : picture(engine::formatText("image/story/sell_event%d_off.png", kFirstEvent));
}

std::pair<std::string, std::string> NodeGameStoryEventStageList::costTexts(const FieldMap& stage, const RowState& state) const {
  // Tested first, so a stage with OPEN_POINT -1 shows this text even when it also has a DAY_OPEN
  // value.
  if (intOf(stage, "OPEN_POINT") == kEventOnly) return {"イベントで解放", ""};
  if (intOf(stage, "DAY_OPEN") > 0 && !state.openable) return {"Coming soon", ""};
  return StoryStageList::costTexts(stage, state);
}

StoryStageList::OpenButton NodeGameStoryEventStageList::openButton(const FieldMap& stage, const RowState& state) const {
  const int dayOpen = intOf(stage, "DAY_OPEN");
  // A positive DAY_OPEN needs no price, but with DAY_OPEN 0 the stage must cost points: OPEN_POINT
  // 10 gets a button, 0 or -1 gets none. Nothing gets one unless the state is openable.
  const bool withButton = state.openable && (dayOpen > 0 || (dayOpen == 0 && intOf(stage, "OPEN_POINT") > 0));
  return withButton ? OpenButton::On : OpenButton::None;
}

void NodeGameStoryEventStageList::select(const FieldMap& stage) {
  DataUser* user = DataUser::getInstance();
  user->eventStageId = intOf(stage, "STAGE");
  // The main stage list writes 0 to this same field, so it must be set on every selection or the
  // earlier kind would remain.
  user->storyKind = kStoryKind;
}

void NodeGameStoryEventStageList::writeOpened(const FieldMap& stage) {
  const int stageId = intOf(stage, "STAGE");
  writeOpenedRow(DataUser::getInstance()->userEventStoryStatus_get(eventId, stageId),
                 {{"EVENT_ID", std::to_string(eventId)}, {"STAGE_ID", std::to_string(stageId)}},
                 &DataUser::userEventStoryStatus_insert, &DataUser::userEventStoryStatus_update);
}

StoryLockKey* NodeGameStoryEventStageList::makeKey() { return NodeEventLockKey::createWithParent(this); }
