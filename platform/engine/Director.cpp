/*
 * Runs the frame loop and owns the scene stack, scheduler, actions and events. Scene calls only
 * change the stack and note a pending scene; the switch itself happens in applyPendingScene, from
 * step or drawScene, so a scene isn't torn down in the middle of its own update. If several
 * changes come before that, the last one wins. drawn_ is the scene on screen, which may be a
 * transition and may lag behind the stack's top.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/MainThread.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

namespace engine {
namespace {

Director*& instancePointer() {
  static Director* instance = nullptr;
  return instance;
}

bool& instanceDestroyed() {
  static bool destroyed = false;
  return destroyed;
}

}  // namespace

Director* Director::getInstance() {
  Director*& instance = instancePointer();
  if (!instance) {
    static Director director;
    instance = &director;
    instanceDestroyed() = false;
  }
  return instance;
}

// Never creates the director: the result is null before first use as well as after destruction.
Director* Director::getInstanceIfAlive() { return instanceDestroyed() ? nullptr : instancePointer(); }

Director::Director() { MainThread::adoptCurrentThread(); }

Director::~Director() {
  // Scenes are torn down before the destroyed flag is set, so their exit code can still reach the
  // director.
  reset();
  instanceDestroyed() = true;
  instancePointer() = nullptr;
}

void Director::setFrameSize(const Size& pixels) { frameSize_ = pixels; }

void Director::setDesignResolutionSize(float width, float height) { designSize_ = Size(width, height); }

Rect Director::getViewport() const {
  if (designSize_.width <= 0 || designSize_.height <= 0) {
    return {};
  }
  // The smaller ratio fits the whole design area and centres it. A 1920x1080 frame with a 960x640
  // design gives scale 1.6875, a viewport of 1620x1080 and bars 150 pixels wide at each side.
  const float scale = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
  const float width = designSize_.width * scale;
  const float height = designSize_.height * scale;
  return Rect((frameSize_.width - width) / 2, (frameSize_.height - height) / 2, width, height);
}

Vec2 Director::convertFrameToDesign(Vec2 pixel) const {
  const Rect viewport = getViewport();
  if (viewport.size.width <= 0 || viewport.size.height <= 0) {
    return {};
  }
  const float scale = viewport.size.width / designSize_.width;
  // Frame y runs down and design y runs up, hence the subtraction. With that frame, pixel (960,
  // 540) maps to (480, 320); pixels in the bars fall outside the design area.
  return {(pixel.x - viewport.origin.x) / scale, designSize_.height - (pixel.y - viewport.origin.y) / scale};
}

void Director::runWithScene(Scene* scene) {
  if (!scene || !stack_.empty()) {
    return;
  }
  pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    return;
  }
  if (stack_.empty()) {
    pushScene(scene);
    return;
  }
  stack_.back() = RefPtr<Scene>(scene);
  pending_ = RefPtr<Scene>(scene);
  sendCleanup_ = true;
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    return;
  }
  stack_.emplace_back(scene);
  pending_ = RefPtr<Scene>(scene);
  // The covered scene stays on the stack and will return, so it exits without cleanup. Replaced
  // and popped scenes are cleaned up.
  sendCleanup_ = false;
}

void Director::popScene() {
  // The last scene can't be popped, so the stack never becomes empty this way.
  if (stack_.size() <= 1) {
    return;
  }
  stack_.pop_back();
  pending_ = stack_.back();
  sendCleanup_ = true;
}

Scene* Director::getRunningScene() const {
  // During a transition, callers get the incoming scene rather than the transition that wraps it.
  if (auto* transition = dynamic_cast<TransitionScene*>(drawn_.get())) {
    return transition->getInScene();
  }
  return drawn_.get();
}

void Director::applyPendingScene() {
  if (!pending_) {
    return;
  }
  const RefPtr<Scene> next = pending_;
  // Cleared before any callback runs, so a scene change requested from onEnter or onExit is kept
  // for the next pass.
  pending_ = RefPtr<Scene>();
  const RefPtr<Scene> previous = drawn_;
  const bool previousIsTransition = dynamic_cast<TransitionScene*>(previous.get()) != nullptr;
  const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
  // When a transition comes next, the outgoing scene isn't exited here; that is left to the
  // transition.
  if (previous && !nextIsTransition) {
    if (previousIsTransition) {
      // The transition has already exited its outgoing scene; only it leaves now.
      previous->onExit();
      previous->cleanup();
    } else {
      previous->onExitTransitionDidStart();
      previous->onExit();
      if (sendCleanup_) {
        previous->cleanup();
      }
    }
  }
  drawn_ = next;
  // A plain scene following a transition isn't entered again: the code counts on the transition
  // having entered it already.
  if (!previousIsTransition || nextIsTransition) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

void Director::stopAnimation() {
  animating_ = false;
  eventDispatcher_.dispatchCustomEvent(kAnimationStoppedEvent);
}

void Director::step(float dt) {
  if (!animating_) {
    return;
  }
  MainThread::drain();
  scheduler_.update(dt);
  // Actions are given time scaled here by the scheduler's factor: at 0.5, a 0.016 s step moves
  // them 0.008 s.
  actionManager_.update(dt * scheduler_.getTimeScale());
  applyPendingScene();
  if (frameDrawing_) render();
  ++totalFrames_;
  // Drained last, so objects autoreleased during the frame last until it has been drawn.
  AutoreleasePool::drain();
}

// Draws at once without advancing time, running queued main-thread work or draining the pool.
void Director::drawScene() {
  applyPendingScene();
  render();
  ++totalFrames_;
}

void Director::render() {
  // With no renderer, step still updates logic and counts frames.
  if (!renderer_) return;
  renderer_->beginFrame(clearColor_);
  if (drawn_) {
    drawn_->visit(*renderer_, AffineTransform::identity());
  }
  renderer_->endFrame();
}

void Director::purgeCachedData() {
  for (const auto& hook : purgeHooks_) {
    hook();
  }
}

void Director::reset() {
  if (drawn_) {
    drawn_->onExitTransitionDidStart();
    drawn_->onExit();
    drawn_->cleanup();
  }
  drawn_ = RefPtr<Scene>();
  pending_ = RefPtr<Scene>();
  stack_.clear();
  // Runs before the scheduler and action manager are replaced, so objects that die here still meet
  // the old ones.
  AutoreleasePool::drain();
  scheduler_ = Scheduler();
  actionManager_ = ActionManager();
  eventDispatcher_.removeAllEventListeners();
  animating_ = true;
}

}  // namespace engine
