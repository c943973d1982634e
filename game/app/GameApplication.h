// GameApplication: the one application object. It brings the middleware, the view and the
// first scene up at launch, follows the life cycle (background and foreground) and keeps
// the device's local notifications in step with the player's state.
#pragma once

#include <memory>
#include <string>

namespace audio {
class LibraryContext;
}
namespace engine {
class EventListenerCustom;
}

class GameApplication {
 public:
  GameApplication();
  ~GameApplication();
  GameApplication(const GameApplication&) = delete;
  GameApplication& operator=(const GameApplication&) = delete;

  void setGLContextAttributes();
  bool onLaunch();

  void onEnterBackground();
  void onEnterForeground();
  // Further host hooks, forwarded to the running scene by name.
  void onWillResignActive();
  void onDidBecomeActive();
  void onCallEnd();
  void onCallIncoming();
  void onBatteryLevel(float level);

  void checkLocalNotifications();
  void onDailyNotify(bool all);

 private:
  std::unique_ptr<audio::LibraryContext> audioContext_;
  std::shared_ptr<engine::EventListenerCustom> rendererListener_;
};
