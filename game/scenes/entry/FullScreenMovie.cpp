/*
 * Adds a video player to the given scene and registers a global touch listener that stops it. A
 * stop by touch reaches the caller through the player's event, just as the natural end does.
 */
#include "scenes/entry/FullScreenMovie.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/VideoPlayer.h"
#include "framework/Base.h"

namespace fullscreenmovie {
namespace {
// Negative priorities are served before listeners tied to nodes, whose priority is 0.
constexpr int kClaimEveryTouch = -1;
}

std::shared_ptr<engine::EventListenerTouchOneByOne> play(Base& scene, const std::string& path, bool swallowTouches,
                                                         std::function<void()> ended,
                                                         std::function<bool(const engine::Vec2&)> passes) {
  auto* player = engine::VideoPlayer::create();
  player->setContentSize(scene.visibleSize);
  player->setPosition(scene.visibleOrigin + engine::Vec2(scene.visibleSize.width / 2, scene.visibleSize.height / 2));
  player->setKeepAspectRatioEnabled(true);
  scene.addChild(player);
  player->addEventListener([ended = std::move(ended)](engine::Ref*, engine::VideoPlayer::EventType event) {
    // May fire more than once for one movie, for example on a pause and then a stop, so ended has
    // to bear repeated calls.
    if (event != engine::VideoPlayer::EventType::PLAYING) ended();
  });
  player->setFileName(path);
  player->play();
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(swallowTouches);
  // Holds a bare pointer to the player. A fixed-priority listener is not removed along with a
  // node, so the scene must call removeListener before the player goes.
  listener->onTouchBegan = [player, passes = std::move(passes)](engine::Touch* touch, engine::Event*) {
    if (passes && passes(touch->getLocation())) return false;
    player->stop();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, kClaimEveryTouch);
  return listener;
}

void removeListener(const std::shared_ptr<engine::EventListenerTouchOneByOne>& listener) {
  if (listener) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener);
}

}  // namespace fullscreenmovie
