/*
 * Runs a scene change as a scene of its own that holds both the old and the new scene. Neither is
 * added as a child, so entering, drawing and leaving are passed on to them by hand. Entering the
 * transition calls the subclass's start, whose animation must end by calling finish, which hands
 * over to the incoming scene.
 */
#include "engine/Transition.h"

#include "engine/Actions.h"
#include "engine/Director.h"

namespace engine {

// The outgoing scene is whichever one runs at construction, not at onEnter; it may be null, and
// then the incoming scene is shown alone.
TransitionScene::TransitionScene(float duration, Scene* in)
    : duration_(duration), in_(in), out_(Director::getInstance()->getRunningScene()) {}

void TransitionScene::onEnter() {
  Scene::onEnter();
  if (out_) {
    out_->onExitTransitionDidStart();
  }
  in_->onEnter();
  start();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!showIn_ && out_) {
    out_->visit(renderer, parentToWorld);
  }
  if (showIn_ || !out_) {
    // An incoming scene away from the origin does not cover the window, so the outgoing one is
    // drawn beneath it.
    if (out_ && in_->getPosition() != Vec2()) {
      out_->visit(renderer, parentToWorld);
    }
    in_->visit(renderer, parentToWorld);
  }
  // The transition's own children come last and so lie over both scenes; the fade's curtain relies
  // on this.
  Scene::visit(renderer, parentToWorld);
}

void TransitionScene::finish() {
  in_->setPosition(Vec2());
  if (out_) {
    out_->onExit();
    out_->cleanup();
  }
  in_->onEnterTransitionDidFinish();
  Director::getInstance()->replaceScene(in_.get());
}

TransitionFade* TransitionFade::create(float duration, Scene* in, const Color3B& color) {
  return in ? makeAutoreleased<TransitionFade>(duration, in, color) : nullptr;
}

TransitionFade::TransitionFade(float duration, Scene* in, const Color3B& color)
    : TransitionScene(duration, in), color_(color) {}

void TransitionFade::start() {
  showIn_ = false;
  LayerColor* curtain = LayerColor::create(Color4B{color_.r, color_.g, color_.b, 255});
  curtain->setOpacity(0);
  addChild(curtain);
  // With a duration of 2 the curtain covers the screen after 1 second, the scenes are swapped
  // behind it, and it clears during the next second.
  curtain->runAction(Sequence::create(FadeIn::create(duration_ / 2), CallFunc::create([this] { showIn_ = true; }),
                                      FadeOut::create(duration_ / 2), CallFunc::create([this] { finish(); })));
}

TransitionSlideIn* TransitionSlideIn::create(float duration, Scene* in, From from) {
  return in ? makeAutoreleased<TransitionSlideIn>(duration, in, from) : nullptr;
}

TransitionSlideIn::TransitionSlideIn(float duration, Scene* in, From from) : TransitionScene(duration, in), from_(from) {}

void TransitionSlideIn::start() {
  const float width = Director::getInstance()->getWinSize().width;
  // With a window 960 wide the scene starts at x = -960 or 960, just out of sight.
  in_->setPosition(Vec2(from_ == From::Left ? -width : width, 0));
  in_->runAction(Sequence::create(MoveTo::create(duration_, Vec2()), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
