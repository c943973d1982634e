/*
 * Shows one reward at a time on two stacked card nodes that swap roles, so that one can close
 * while the other opens with the next picture. build creates the nodes and has to run before step,
 * which counts frames and calls turn. index names the reward on show and front_ the node that
 * shows it; turn advances both, then updates the caption, the listener and the hidden card.
 */
#include "scenes/event/RewardShowcase.h"

#include "core/Manager.h"
#include "engine/Actions.h"
#include "framework/BaseNode.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/event/EventParts.h"

namespace {
constexpr float kCardScale = 0.725f;
constexpr int kFrameZ = 3;
constexpr int kCardZ = 2;
}  // namespace

void RewardShowcase::build(BaseNode& panel, engine::Node* layer, FieldMapList mainRewards) {
  rewards = std::move(mainRewards);
  index = 0;
  countdown = kTurnFrames;
  // The list is stored before this check, so step also finds it empty and never touches the nodes
  // that were not built.
  if (rewards.empty()) return;
  const float cx = panel.visibleSize.width / 2;
  const float cy = panel.visibleSize.height / 2;
  engine::Node* frame = eventparts::addPicture(layer, "image/event/frame_reward_main.png", {cx - 297.5f, cy - 33}, kFrameZ);
  panel.slideLeftNodes.push_back(frame);
  caption_ = eventparts::addLabel(frame, fieldOf(rewards.front(), "TITLE").asString(), 20, eventparts::kInk, {369, 30},
                                  engine::TextHAlignment::CENTER, {0, 10});
  const int card = fieldOf(rewards.front(), "IMG").asInt();
  for (int i = 0; i < 2; ++i) {
    engine::Node* picture = NodeCommonCharaButton::createCardWithShadow(card, i);
    picture->setCascadeOpacityEnabled(true);
    picture->setScale(kCardScale);
    picture->setPosition(frame->getPosition());
    // Only card 0 starts visible, matching the initial front_ of 0; the other waits hidden for the
    // first turn.
    picture->setVisible(i == 0);
    layer->addChild(picture, kCardZ);
    panel.slideLeftNodes.push_back(picture);
    cards_[static_cast<size_t>(i)] = picture;
  }
}

void RewardShowcase::step() {
  // turn takes the index modulo the list's size, which must not be zero.
  if (rewards.empty()) return;
  if (countdown > 0) --countdown;
  // Starting from 302, the turn comes on the 302nd call, and the count then starts afresh.
  if (countdown >= 1) return;
  turn();
  countdown = kTurnFrames;
}

void RewardShowcase::turn() {
  // Wraps to the first reward after the last; a single reward turns over to itself.
  index = (index + 1) % static_cast<int>(rewards.size());
  const FieldMap& reward = rewards[static_cast<size_t>(index)];
  ui::setText(caption_, fieldOf(reward, "TITLE").asString());
  if (onTurn) onTurn(fieldOf(reward, "IMG").asInt());
  engine::Node* oldFront = cards_[static_cast<size_t>(front_)];
  front_ = 1 - front_;
  engine::Node* newFront = cards_[static_cast<size_t>(front_)];
  if (engine::Node* picture = newFront->getChildByTag(NodeCommonCharaButton::kLargeCardTag)) {
    ui::setSpriteImage(picture, Manager::getPathServerCharaImage(fieldOf(reward, "IMG").asInt(), 0, 10));
  }
  // An unfinished earlier turn could still hide the card that is now coming to the front, so both
  // nodes drop their actions first.
  oldFront->stopAllActions();
  newFront->stopAllActions();
  // The negative width mirrors the card as it turns, and the second step narrows it to nothing.
  // Together they last 0.15 seconds, which is the delay the new card waits before it opens.
  oldFront->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, -kCardScale, kCardScale),
                                               engine::ScaleTo::create(0.05f, 0, kCardScale), engine::CallFunc::create([oldFront] {
                                                 oldFront->setScale(kCardScale);
                                                 oldFront->setVisible(false);
                                               })));
  newFront->setScale(0, kCardScale);
  newFront->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f), engine::Show::create(),
                                               engine::ScaleTo::create(0.05f, kCardScale, kCardScale)));
}
