/*
 * Builds the lock key's sprites and runs its unlock as two action sequences side by side, one on
 * the heart and one on the key node. They share no signal and stay in step only through the
 * duration constants, so a change to the heart's timing must reach both. The three factories
 * differ only in the list type they accept; the key itself talks to the list through
 * eventFromView.
 */
#include "scenes/story/StoryLockKey.h"

#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "framework/Ui.h"
#include "scenes/story/NodeGameStoryEventStageList.h"
#include "scenes/story/NodeGameStoryPersonalStageList.h"
#include "scenes/story/NodeGameStorySideStageList.h"

namespace {

constexpr const char* kKeyOff = "image/story/icon_key_off.png";
constexpr const char* kKeyOn = "image/story/icon_key_on.png";
constexpr const char* kHeart = "image/story/icon_heart.png";
constexpr float kHeartScale = 0.1f;
constexpr float kEaseRate = 3;

template <typename Key, typename List>
Key* keyFor(List* list) {
  Key* key = BaseNode::createNode<Key>();
  // The list is set only once createNode has returned, so init must not rely on it.
  if (key) key->list = list;
  return key;
}

}  // namespace

bool StoryLockKey::init() {
  if (!BaseNode::init()) return false;
  keyOff = ui::sprite(Manager::getPathServerImage(kKeyOff));
  keyOn = ui::sprite(Manager::getPathServerImage(kKeyOn));
  keyOn->setOpacity(0);
  heart = ui::sprite(Manager::getPathServerImage(kHeart));
  heart->setOpacity(0);
  addChild(keyOff);
  addChild(keyOn);
  addChild(heart);
  return true;
}

// Needs list to be set, and runs once per key because its last step removes the heart.
void StoryLockKey::unlockAnimation() {
  list->eventFromView("showParticle", this);
  heart->runAction(engine::Sequence::create(
      engine::FadeIn::create(kHeartFadeSeconds),
      engine::EaseIn::create(engine::ScaleTo::create(kHeartShrinkSeconds, kHeartScale), kEaseRate),
      engine::FadeOut::create(kKeyTurnSeconds)));
  // Waits 0.3 + 0.8 = 1.1 s for the heart to appear and shrink, then swaps the keys while the
  // heart fades. The end event follows 0.1 + 1.5 s later, 2.7 s after the start.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kHeartFadeSeconds + kHeartShrinkSeconds), engine::CallFunc::create([this] {
        list->eventFromView("showParticle2", this);
        keyOn->runAction(engine::FadeIn::create(kKeyTurnSeconds));
        keyOff->runAction(engine::FadeOut::create(kKeyTurnSeconds));
      }),
      engine::DelayTime::create(kKeyTurnSeconds + kPauseSeconds), engine::CallFunc::create([this] {
        engine::log("END!!!!");
        list->eventFromView("onEndOpenAnimation", this);
        heart->removeFromParent();
        heart = nullptr;
      })));
}

NodeEventLockKey* NodeEventLockKey::createWithParent(NodeGameStoryEventStageList* list) {
  return keyFor<NodeEventLockKey>(list);
}

NodeSideLockKey* NodeSideLockKey::createWithParent(NodeGameStorySideStageList* list) {
  return keyFor<NodeSideLockKey>(list);
}

NodeLockKey* NodeLockKey::createWithParent(NodeGameStoryPersonalStageList* list) { return keyFor<NodeLockKey>(list); }
