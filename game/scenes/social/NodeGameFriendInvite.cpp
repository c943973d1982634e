/*
 * Shows a stamp card for one invitation event, built once from the invitations stored for the
 * player. Entering the node reads the count, records a full card in the app's saved settings and
 * then lays out the card. That saved flag is shared with NodeGameFriendTop, which stops offering
 * the invitation button once it is set. Closing is left to the parent scene, which is told by
 * event.
 */
#include "scenes/social/NodeGameFriendInvite.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace {
// Stamp positions from the left and down from the top edge.
constexpr engine::Vec2 kStamps[] = {{587, 344}, {717, 344}, {847, 344}, {977, 344},
                                    {587, 467}, {717, 467}, {847, 467}, {977, 467}};
// Added to each stamp's x on a wide screen only: the first column moves from 587 to 712.
constexpr float kWideShift = 125;
constexpr float kOpenSeconds = 0.1f;
const engine::Color4B kDim{30, 30, 30, 170};
}  // namespace

NodeGameFriendInvite* NodeGameFriendInvite::createWithParent(Base* scene) {
  return createForScene<NodeGameFriendInvite>(scene);
}

void NodeGameFriendInvite::onEnter() {
  BaseNode::onEnter();
  // onEnter can run again when the node re-enters a running scene; without this guard a second
  // card would be laid over the first.
  if (isBuilt) return;
  isBuilt = true;
  getSize();
  invites = static_cast<int>(DataUser::getInstance()->userFriendInvite_get(eventId).size());
  // The key must stay the same as the one addInviteButton reads in NodeGameFriendTop. It is set on
  // opening the full card, not on closing it.
  if (invites >= kMaxStamps) AppData::setBool(engine::formatText("IS_SHOW_FRIEND_INVITE_CLEAR_%d", eventId), true);
  setUpUi();
}

void NodeGameFriendInvite::setUpUi() {
  engine::Node* dim = engine::LayerColor::create(kDim, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(dim);
  addChild(dim);
  engine::Node* card = engine::Node::create();
  card->setContentSize(visibleSize);
  card->setScale(0);
  card->runAction(engine::ScaleTo::create(kOpenSeconds, 1));
  dim->addChild(card);
  storylist::addPicture(card, engine::formatText("image/friend/%d/bg_reward.png", eventId),
                        {visibleSize.width / 2, visibleSize.height / 2});
  storylist::addButton(card, "image/friend/btn_close.png", {visibleSize.width / 2 + 498, visibleSize.height / 2 + 180},
                       [this](engine::Ref* sender) { onBack(sender); }, 3);
  const float shift = DataUser::getInstance()->isWideScreen == 1 ? kWideShift : 0;
  // Both limits matter: 3 invitations give 3 stamps, while 10 give 8, which keeps the index inside
  // kStamps.
  for (int i = 0; i < invites && i < kMaxStamps; ++i) {
    const engine::Vec2 at = kStamps[i];
    // The table counts y downwards but the engine counts it upwards, hence the subtraction: on a
    // height of 640, the row at 344 lands at y 296.
    storylist::addPicture(card, engine::formatText("image/friend/%d/icon_get.png", eventId),
                          {at.x + shift, visibleSize.height - at.y}, 3);
  }
}

void NodeGameFriendInvite::onBack(engine::Ref* sender) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  // Stays set from here on, so a second tap cannot send the close event twice.
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  parentScene->eventFromView("closeInviteNode", nullptr);
}
