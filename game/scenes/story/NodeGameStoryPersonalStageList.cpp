/*
 * Supplies the parts of StoryStageList that are particular to one girl's stages: her rows,
 * pictures, opening rules and the writing of an opened stage. The girl is copied from DataUser in
 * init and keys the lookups that follow. Stages with DAY_OPEN set depend on their own status
 * alone, while the others form a chain in which each waits for the one before it. stateOf decides
 * what a row shows and mayOpen whether it may be opened, both relying on chainStatusBefore.
 */
#include "scenes/story/NodeGameStoryPersonalStageList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/story/StoryLockKey.h"
#include "widgets/story/StoryListFrame.h"

namespace {

// From this status on, an opened stage loses its "_new" picture in rowPicture.
constexpr int kRewarded = 3;
constexpr int kStoryKind = 1;
// The status that stands for a stage without a stored row; 0 means a row exists but the stage is
// unopened.
constexpr int kNoRow = -1;
// Girls 2 to 8 stand on backgrounds 39 to 45, any other girl on 38.
constexpr int kFirstBackground = 38;
constexpr int kLastBackgroundGirl = 8;
// The stand picture of girl g is the one of character g + 8.
constexpr int kStandCharacterOffset = 8;
constexpr int kStandPicture = 20;
constexpr float kGirlShiftX = 560;
constexpr float kGirlDrop = 44;
constexpr engine::Vec2 kProfileAt{143, -270};
constexpr const char* kProfileButton = "image/story/btn_prof.png";

}  // namespace

NodeGameStoryPersonalStageList* NodeGameStoryPersonalStageList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryPersonalStageList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

bool NodeGameStoryPersonalStageList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  // Set before setUpUi, because the row lookup and the picture paths are built from it.
  girl = DataUser::getInstance()->personalStoryId;
  setUpUi();
  return true;
}

void NodeGameStoryPersonalStageList::addOwnParts() {
  const int background = girl >= 2 && girl <= kLastBackgroundGirl ? kFirstBackground + girl - 1 : kFirstBackground;
  engine::Node* picture = ui::sprite(Manager::getPathServerImage(engine::formatText("image/bg/bg%d.png", background)));
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  panelLayer->addChild(picture, 0);
  standPicture = ui::sprite(Manager::getPathServerCharaImage(girl + kStandCharacterOffset, 0, kStandPicture));
  standPicture->setAnchorPoint({0, 0.5f});
  standPicture->setPosition(visibleSize.width / 2 - kGirlShiftX, visibleSize.height / 2 - kGirlDrop);
  panelLayer->addChild(standPicture, 1);
  slideLeftNodes.push_back(standPicture);
  engine::Node* profile = ui::imageButton(Manager::getPathServerImage(kProfileButton), [this](engine::Ref* sender) { onProfile(sender); });
  profile->setPosition(kProfileAt.x, visibleSize.height / 2 + kProfileAt.y);
  panelLayer->addChild(profile, storylist::kHeaderZ);
  slideLeftNodes.push_back(profile);
}

FieldMapList NodeGameStoryPersonalStageList::stageRows() const { return DataMaster::getInstance()->getPersonalStoryList(girl); }

int NodeGameStoryPersonalStageList::statusOf(const FieldMap& stage) const {
  return intOf(DataUser::getInstance()->userPersonalStoryStatus_get(girl, intOf(stage, "STAGE")), "STATUS");
}

// A day stage stays out of sight until it has a status row; a chain stage is shown even when
// locked.
bool NodeGameStoryPersonalStageList::isHidden(const FieldMap& stage) const {
  return intOf(stage, "DAY_OPEN") != 0 && statusOf(stage) == kNoRow;
}

// Steps back over day stages, so they do not hold up the chain. For the rows chain, day, chain,
// index 2 passes the day stage and returns the status of index 0.
std::optional<int> NodeGameStoryPersonalStageList::chainStatusBefore(int index) const {
  for (int earlier = index - 1; earlier >= 0; --earlier) {
    const FieldMap& stage = stages[static_cast<size_t>(earlier)];
    if (intOf(stage, "DAY_OPEN") == 0) return statusOf(stage);
  }
  return std::nullopt;
}

// A day stage is judged by its status: -1 is locked, 0 can be opened, above 0 is opened. A chain
// stage counts as opened once CURRENT_STAGE reaches it, so a value of 3 opens stages 1 to 3, and
// stage 4 becomes openable when the chain stage before it has a status above 0.
StoryStageList::RowState NodeGameStoryPersonalStageList::stateOf(const FieldMap& stage, int index) {
  RowState row;
  row.status = statusOf(stage);
  if (intOf(stage, "DAY_OPEN") != 0) {
    row.opened = row.status > 0;
    row.openable = row.status >= 0;
  } else {
    const int current = intOf(DataUser::getInstance()->userPersonalStoryProgress_get(girl), "CURRENT_STAGE");
    row.opened = current >= intOf(stage, "STAGE");
    const std::optional<int> before = chainStatusBefore(index);
    // The first row has no predecessor and needs none. Further down, before is tested for a value
    // first, since only day stages may precede the row.
    row.openable = !row.opened && (index == 0 || (before && *before > 0));
  }
  const bool releasedDayStage = intOf(stage, "DAY_OPEN") != 0 && row.status == 0;
  row.showsReward = row.status == 1 || row.status == kNoRow || releasedDayStage;
  return row;
}

std::string NodeGameStoryPersonalStageList::rowPicture(const FieldMap&, const RowState& state) const {
  return picture(engine::formatText(state.opened && state.status >= kRewarded ? "image/story/sell_girl%d.png"
                                                                               : "image/story/sell_girl%d_new.png",
                                    girl));
}

std::string NodeGameStoryPersonalStageList::lockedPicture(const FieldMap&) const {
  return picture(engine::formatText("image/story/sell_girl%d_off.png", girl));
}

bool NodeGameStoryPersonalStageList::mayOpen(const FieldMap& stage, const RowState& state, int index) {
  // Stricter than openable in stateOf, which also accepts day stages that are already opened; only
  // status 0 may be opened here.
  if (intOf(stage, "DAY_OPEN") != 0) return state.status == 0;
  if (index == 0) return true;
  const std::optional<int> before = chainStatusBefore(index);
  return before && *before > 0;
}

// Leaves the choice in DataUser, where code outside this panel can read it.
void NodeGameStoryPersonalStageList::select(const FieldMap& stage) {
  DataUser* user = DataUser::getInstance();
  user->personalStageId = intOf(stage, "STAGE");
  user->storyKind = kStoryKind;
}

void NodeGameStoryPersonalStageList::writeOpened(const FieldMap& stage) {
  const int stageId = intOf(stage, "STAGE");
  // Passes the current row along with both the insert and the update function, as a stage may or
  // may not have a status row yet. The ids go in as strings.
  writeOpenedRow(DataUser::getInstance()->userPersonalStoryStatus_get(girl, stageId),
                 {{"STORY_ID", std::to_string(girl)}, {"STAGE_ID", std::to_string(stageId)}},
                 &DataUser::userPersonalStoryStatus_insert, &DataUser::userPersonalStoryStatus_update);
}

StoryLockKey* NodeGameStoryPersonalStageList::makeKey() { return NodeLockKey::createWithParent(this); }

void NodeGameStoryPersonalStageList::onProfile(engine::Ref* sender) {
  storylist::slideOut(*this, "onProfile", Manager::kSePositive, sender);
}

void NodeGameStoryPersonalStageList::eventFromView(std::string name, engine::Ref* sender) {
  // Handled here and returned at once, so the base class sees only the other names.
  if (name == "onProfile") {
    parentScene->eventFromView(name, nullptr);
    return;
  }
  StoryStageList::eventFromView(name, sender);
}
