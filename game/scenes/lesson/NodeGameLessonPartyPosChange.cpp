/*
 * Lets the player drag the eight members of the selected party into a new order inside a popup.
 * Each icon carries a slot number from 0 to 7, and a swap trades only those numbers; where an icon
 * belongs on screen follows from its number through changePos. The touch handlers move and
 * renumber icons, while the party row stays as it was read until onChange writes all slots back.
 * The icons vector keeps its building order throughout, so a position in it is not a slot.
 */
#include "scenes/lesson/NodeGameLessonPartyPosChange.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeMovableChara.h"

namespace {

// The slots' points: the leader in the middle, the others one step (112) right and left in turn.
constexpr engine::Vec2 kChangePos[NodeGameLessonPartyPosChange::kSlots] = {{516, 330}, {628, 330}, {404, 330}, {740, 330},
                                                                           {292, 330}, {852, 330}, {180, 330}, {964, 330}};
constexpr float kSlideSeconds = 0.1f;
constexpr float kEaseRate = 2;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
std::string slotKey(int slot) { return "CHARA_ID_" + std::to_string(slot); }

}  // namespace

NodeGameLessonPartyPosChange* NodeGameLessonPartyPosChange::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonPartyPosChange>(scene);
}

void NodeGameLessonPartyPosChange::onEnter() {
  BaseNode::onEnter();
  // A node can enter the scene more than once; a second pass would open another popup and append
  // eight more icons.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  party = DataUser::getInstance()->userParty_get(DataUser::getInstance()->selectedMainPartyId);
  setUpUi();
}

// The slot indexes the table unchecked, so it must lie in 0 to 7. On a wide screen the whole row
// moves right: slot 3 goes from x 740 to 865.
engine::Vec2 NodeGameLessonPartyPosChange::changePos(int slot) const {
  const float shift = DataUser::getInstance()->isWideScreen == 1 ? kWideShift : 0;
  return kChangePos[slot] + engine::Vec2{shift, 0};
}

void NodeGameLessonPartyPosChange::setUpUi() {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  const popup::Frame frame = popup::open(this, 1);
  panelLayer = frame.content;
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onTouchMoved(t); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
  // A cancelled touch ends like a lifted finger; otherwise the icon would stay grabbed wherever
  // the system broke off the drag.
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { onTouchEnded(t); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, frame.content);
  popup::scaleIn(frame.content);
  engine::Node* picture = lessonparts::addPicture(frame.content, "image/lesson/popup_position_change.png", lessonparts::at(*this, 0, 0), 0);
  for (int slot = 1; slot <= kSlots; ++slot) {
    const FieldMap card = user->userChara_get(intOf(party, slotKey(slot).c_str()));
    const FieldMap master = data->getCharaData(intOf(card, "CHARA_ID"));
    NodeMovableChara* icon = NodeMovableChara::createWithParent(this, intOf(card, "ID"), intOf(card, "CHARA_ID"), intOf(master, "TYPE"),
                                                                intOf(master, "RARE"), intOf(card, "STATUS"));
    icon->slot = slot - 1;
    icon->setPosition(changePos(slot - 1));
    frame.content->addChild(icon, 1);
    icons.push_back(icon);
  }
  // The badge belongs to the first place, not to an icon, so swaps leave it where it is. Its order
  // 3 keeps it above a grabbed icon, which is raised to 2.
  lessonparts::addPicture(frame.content, "image/live/icon_leader.png", changePos(0) + engine::Vec2{-20, 40}, 3);
  skillName = lessonparts::label(22, "101010", {500, 30}, engine::TextHAlignment::LEFT);
  skillName->setAnchorPoint({0, 0});
  skillName->setPosition(320, 61);
  skillName->setAdditionalKerning(-1);
  picture->addChild(skillName, 1);
  skillDetail = lessonparts::label(18, "101010", {500, 50}, engine::TextHAlignment::LEFT);
  skillDetail->setAnchorPoint({0, 0});
  skillDetail->setPosition(200, 3);
  skillDetail->setLineHeight(22);
  skillDetail->setAdditionalKerning(-1);
  picture->addChild(skillDetail, 1);
  setLeadetSkill(0);
  const float y = visibleSize.height / 2 - 240;
  lessonparts::addButton(frame.content, "image/lesson/btn_team_cancel.png", {visibleSize.width / 2 - 100, y},
                         [this](engine::Ref* s) { onBack(s); }, 3);
  lessonparts::addButton(frame.content, "image/lesson/btn_team_decision.png", {visibleSize.width / 2 + 100, y},
                         [this](engine::Ref* s) { onChange(s); }, 3);
}

// The places stand 112 apart and the reach is 50, so one touch can catch at most one resting icon.
// With the standard row, a touch at x 556 is 40 from the leader and 72 from slot 1, and grabs the
// leader.
bool NodeGameLessonPartyPosChange::onTouchBegan(engine::Touch* touch) {
  for (size_t i = 0; i < icons.size(); ++i) {
    NodeMovableChara* icon = icons[i];
    const float distance = touch->getLocation().distance(icon->getPosition());
    engine::log("distance[%.2f]  index:%zu", distance, i);
    const bool grab = distance < kGrabDistance;
    icon->isGrabbed = grab ? 1 : 0;
    icon->setLocalZOrder(grab ? 2 : 1);
  }
  return true;
}

void NodeGameLessonPartyPosChange::onTouchMoved(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  for (NodeMovableChara* grabbed : icons) {
    if (!grabbed->isGrabbed) continue;
    grabbed->setPosition(point);
    for (NodeMovableChara* other : icons) {
      // A sliding icon is passed over until it arrives, or the finger resting near it would swap
      // the pair back and forth.
      if (other == grabbed || other->slot == grabbed->slot || other->isMoving || point.distance(other->getPosition()) >= kGrabDistance) {
        continue;
      }
      // Numbers are swapped first, so changePos below already gives the place the grabbed icon has
      // left. Dragging the leader past slot 1 on to slot 3 makes two swaps: the first neighbour
      // becomes slot 0, the next slot 1, and the dragged member ends as 3.
      std::swap(other->slot, grabbed->slot);
      other->isMoving = true;
      other->stopAllActions();
      other->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, changePos(other->slot)),
                                                engine::CallFunc::create([other] { other->isMoving = false; })));
      engine::log("入れ替え！！！！");
      break;
    }
  }
}

void NodeGameLessonPartyPosChange::onTouchEnded(engine::Touch*) {
  for (NodeMovableChara* icon : icons) {
    icon->isGrabbed = 0;
    // Stopping a slide also drops the callback that would have cleared isMoving, hence the flag is
    // set again here and a new callback is attached.
    icon->stopAllActions();
    icon->isMoving = true;
    icon->runAction(engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, changePos(icon->slot)), kEaseRate),
                                             engine::CallFunc::create([icon] { icon->isMoving = false; })));
  }
  // Swaps only permute the numbers, so exactly one icon has slot 0; its position in the vector,
  // not its slot, is passed on.
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i]->slot == 0) setLeadetSkill(static_cast<int>(i));
  }
}

void NodeGameLessonPartyPosChange::setLeadetSkill(int index) {
  const FieldMap master = DataMaster::getInstance()->getCharaData(icons[static_cast<size_t>(index)]->charaId);
  const lessonparts::SkillText text =
      lessonparts::captainSkillText(intOf(master, "CAPTAIN_SKILL_ID"), intOf(master, "CAPTAIN_SKILL_SUB_ID"));
  skillName->setString(text.name);
  skillDetail->setString(text.detail);
}

void NodeGameLessonPartyPosChange::onChange(engine::Ref* sender) {
  if (lessonparts::isBusy(*this)) return;
  isAnimating = true;
  for (NodeMovableChara* icon : icons) party[slotKey(icon->slot + 1)] = icon->userCharaId;
  // The row must be in the party table before updateParty goes out, because the editor rebuilds
  // its page from that table.
  DataUser::getInstance()->userParty_update(party);
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  parentScene->eventFromView("updateParty", nullptr);
  parentScene->eventFromView("backToPartyTopFromPosChange", nullptr);
}

// Nothing has to be undone: the dragging changed only the icons, not the party row.
void NodeGameLessonPartyPosChange::onBack(engine::Ref* sender) {
  if (lessonparts::isBusy(*this)) return;
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  parentScene->eventFromView("backToPartyTopFromPosChange", nullptr);
}
