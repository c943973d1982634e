// Director: the design resolution, the scene stack and the one main loop.
// step(dt) runs worker completions, schedules and actions, applies a pending scene
// change, draws through the backend's renderer and drains the autorelease pool.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Renderer;
class Scene;
class TransitionScene;

// The colour, depth and stencil bits the application asks of its drawing surface.
struct ContextAttributes {
  int redBits = 0;
  int greenBits = 0;
  int blueBits = 0;
  int alphaBits = 0;
  int depthBits = 0;
  int stencilBits = 0;
};

class Director {
 public:
  static Director* getInstance();
  // nullptr once the director has been destroyed at exit.
  static Director* getInstanceIfAlive();

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

  // The window or frame size in pixels.
  void setFrameSize(const Size& pixels);
  const Size& getFrameSize() const { return frameSize_; }
  // The whole design area is shown, scaled uniformly, with borders where aspect ratios differ.
  void setDesignResolutionSize(float width, float height);
  const Size& getWinSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {}; }
  // Where the design area lands in the frame, in pixels (y down from the top-left).
  Rect getViewport() const;
  // A frame pixel (y down) in design coordinates (y up).
  Vec2 convertFrameToDesign(Vec2 pixel) const;

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool display) { displayStats_ = display; }
  bool isDisplayStats() const { return displayStats_; }
  // The frame loop stops while the application is in the background; stopping it tells the
  // listeners of kAnimationStoppedEvent (a playing movie pauses).
  static constexpr const char* kAnimationStoppedEvent = "director_animation_stopped";
  void stopAnimation();
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // Scenes. A change takes effect at the next step.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  // The screen being shown, also while a transition to it runs.
  Scene* getRunningScene() const;
  // What is drawn: the running scene or the transition that leads to it.
  Scene* getDrawnScene() const { return drawn_.get(); }
  size_t getSceneStackSize() const { return stack_.size(); }
  bool isSendCleanupToScene() const { return sendCleanup_; }

  void step(float dt);
  // Applies a pending scene change and draws, without advancing time.
  void drawScene();
  // One frame at the animation interval.
  void stepFrame() { step(static_cast<float>(animationInterval_)); }
  unsigned getTotalFrames() const { return totalFrames_; }

  void setContextAttributes(const ContextAttributes& attributes) { contextAttributes_ = attributes; }
  const ContextAttributes& getContextAttributes() const { return contextAttributes_; }
  // What the backend's graphics driver offers, blank-separated (empty without one).
  void setGraphicsExtensions(const std::string& extensions) { graphicsExtensions_ = extensions; }
  const std::string& getGraphicsExtensions() const { return graphicsExtensions_; }

  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  // Whether step() draws each frame (the default); without, only drawScene() draws, which a
  // headless run calls when it takes its screenshot.
  void setFrameDrawing(bool draw) { frameDrawing_ = draw; }
  Renderer* getRenderer() const { return renderer_; }
  void setClearColor(Color4B color) { clearColor_ = color; }

  // Caches (textures, fonts) register a purge; purgeCachedData runs them all.
  void addPurgeHook(std::function<void()> hook) { purgeHooks_.push_back(std::move(hook)); }
  void purgeCachedData();

  // Ends every scene and clears schedules, actions and listeners (tests, exit).
  void reset();

  ~Director();

 private:
  Director();
  void applyPendingScene();
  void render();
  void setDrawn(Scene* scene);
  void finishTransitionIfDone();

  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher eventDispatcher_;
  Size frameSize_{1136, 640};
  Size designSize_{1136, 640};
  double animationInterval_ = 1.0 / 60;
  bool displayStats_ = false;
  bool animating_ = true;
  unsigned totalFrames_ = 0;
  Renderer* renderer_ = nullptr;
  bool frameDrawing_ = true;
  ContextAttributes contextAttributes_;
  std::string graphicsExtensions_;
  Color4B clearColor_{0, 0, 0, 255};
  std::vector<std::function<void()>> purgeHooks_;

  std::vector<RefPtr<Scene>> stack_;
  RefPtr<Scene> drawn_;
  RefPtr<Scene> pending_;
  bool sendCleanup_ = false;
  bool popPending_ = false;
};

}  // namespace engine
