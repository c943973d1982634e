/*
 * Draws a player's leader card and turns touches on it into a tap event or a profile popup. The
 * touch handlers feed a PressTracker, update steps it once per frame, and its answers decide
 * between the two. With direct profile set, a touch on the icon opens the profile immediately and
 * update no longer steps the tracker. The row may use either of two key styles, which setUpUi and
 * profileParams each sort out for themselves.
 */
#include "widgets/NodeCommonFriendButton.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {
constexpr int kTapAreaZ = 4;
constexpr int kTapAreaTag = 1;

// The friend key when the row has it, else the ranking key.
Variant either(const FieldMap& row, bool friendRow, const char* friendKey, const char* rankingKey) {
  return fieldOf(row, friendRow ? friendKey : rankingKey);
}
}  // namespace

NodeCommonFriendButton* NodeCommonFriendButton::createWithParentNode(Base* scene, BaseNode* parent, FieldMap userRow,
                                                                     float size) {
  auto* button = createForScene<NodeCommonFriendButton>(scene);
  if (!button) return nullptr;
  // These fields are filled after creation, so the icon can't be built before onEnter.
  button->parentNode = parent;
  button->userRow = std::move(userRow);
  button->size = size;
  return button;
}

// Call it after size is set, because the invisible button takes its area from it.
void NodeCommonFriendButton::setTouchDirectProfile() {
  isTouchDirectProfile = true;
  engine::Node* area = ui::invisibleButton(engine::Size(size, size), [this](engine::Ref*) { showProfile(); }, kTapAreaTag);
  addChild(area, kTapAreaZ);
}

void NodeCommonFriendButton::onEnter() {
  BaseNode::onEnter();
  // The icon doubles as the mark that the node is built; entering again adds no second icon or
  // listener.
  if (iconImage) return;
  getSize();
  setUpUi();
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onBegan(t); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onMoved(t); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onEnded(t); };
  listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { press.cancelled(); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  scheduleUpdate();
}

void NodeCommonFriendButton::setUpUi() {
  int leader = fieldOf(userRow, "LEADER_CHARA_ID").asInt();
  int evolution = fieldOf(userRow, "LEADER_CHARA_STATUS").asInt();
  // A leader of 0 means the upper-case keys gave no card. Both values are then read again, so that
  // the card and its evolution come from the same key style.
  if (leader == 0) {
    leader = fieldOf(userRow, "lcharaid").asInt();
    evolution = fieldOf(userRow, "lcharastatus").asInt();
  }
  iconImage = NodeCommonCharaButton::createFriendIcon(leader, evolution, size);
  // Centres the panel on this node's origin; the anchor counts for the position only once ignoring
  // it is switched off.
  iconImage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  iconImage->setIgnoreAnchorPointForPosition(false);
  addChild(iconImage);
}

bool NodeCommonFriendButton::isOnIcon(engine::Vec2 point) const { return iconImage && iconImage->hitTest(point); }

bool NodeCommonFriendButton::onBegan(engine::Touch* touch) {
  if (isOnIcon(touch->getLocation())) {
    if (isTouchDirectProfile) {
      showProfile();
    } else {
      press.began(touch->getLocation(), true);
      btnEffect(this);
      return true;
    }
  }
  // Reached by a touch off the icon and also after a direct profile opening; both are tracked with
  // false. The touch is claimed either way, so its move and end still arrive here.
  press.began(touch->getLocation(), false);
  return true;
}

void NodeCommonFriendButton::update(float) {
  if (!isTouchDirectProfile && press.step()) showProfile();
}

void NodeCommonFriendButton::onMoved(engine::Touch* touch) { press.moved(touch->getLocation()); }

void NodeCommonFriendButton::onEnded(engine::Touch* touch) {
  // The tracker is told whether the finger was lifted on the icon, and anything it doesn't accept
  // as a tap ends here.
  if (!press.ended(isOnIcon(touch->getLocation()))) return;
  // The owner panel comes first; the scene hears of the tap only when there is no panel.
  if (parentNode) {
    parentNode->eventFromView("onFriendTap", this);
  } else if (parentScene) {
    parentScene->eventFromView("onFriendTap", this);
  }
}

FieldMap NodeCommonFriendButton::profileParams() const {
  // One test on USER_ID picks the key style for all five values, so they never mix. A row with
  // USER_ID "42" and USER_RANK 7 gives userid "42" and userrank 7.
  const bool friendRow = !fieldOf(userRow, "USER_ID").asString().empty();
  return {{"userid", either(userRow, friendRow, "USER_ID", "userid").asString()},
          {"userrank", either(userRow, friendRow, "USER_RANK", "userrank").asInt()},
          {"username", either(userRow, friendRow, "USER_NAME", "username").asString()},
          {"lcharaid", either(userRow, friendRow, "LEADER_CHARA_ID", "lcharaid").asInt()},
          {"lcharastatus", either(userRow, friendRow, "LEADER_CHARA_STATUS", "lcharastatus").asInt()}};
}

void NodeCommonFriendButton::showProfile() {
  // Does nothing before the tutorial has ended, without a scene or while a profile is open. In
  // direct mode both onBegan and the invisible button lead here, so the last test matters for a
  // single tap too.
  if (!DataUser::getInstance()->isTutorialEnd || !parentScene || parentScene->isProfilePopupOpen) return;
  Manager::playSE(Manager::kSePositive, true);
  parentScene->showProfilePopup(profileParams());
}
