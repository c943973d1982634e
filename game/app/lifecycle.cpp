/*
 * Turns the host's life-cycle calls into named events for the running screen. Going to the
 * background stops the animation and the music before the screen is told, and looks at the
 * notifications last; coming back restarts both, tells the screen and then cancels the
 * notifications.
 */
#include "app/GameApplication.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Base.h"

namespace {

constexpr const char* kDidEnterBackground = "applicationDidEnterBackground";
constexpr const char* kWillEnterForeground = "applicationWillEnterForeground";

// The running screen's game layer, or nullptr with the log line when there is no scene.
void sendToRunningScene(const std::string& event) {
  if (!engine::Director::getInstance()->getRunningScene()) {
    engine::log("running scene is null...");
    return;
  }
  // A running scene without a Base layer gets no event, and unlike a missing scene it leaves no
  // log line.
  if (Base* base = Base::getRunningBase()) {
    base->eventFromView(event, nullptr);
  }
}

}  // namespace

void GameApplication::onEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  Manager::pauseBGM2();
  sendToRunningScene(kDidEnterBackground);
  checkLocalNotifications();
}

void GameApplication::onEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  Manager::resumeBGM();
  sendToRunningScene(kWillEnterForeground);
  NativeLauncher::nativeLaunch("cancelLocalNotification", "", "", "", 0, 0, 0);
  // Set after the event has been sent, so a screen handling it still sees the earlier value.
  DataUser::getInstance()->isResumed = true;
}

void GameApplication::onWillResignActive() { sendToRunningScene("applicationWillResignActive"); }
void GameApplication::onDidBecomeActive() { sendToRunningScene("applicationDidBecomeActive"); }
void GameApplication::onCallEnd() { sendToRunningScene("onCallEnd"); }
void GameApplication::onCallIncoming() { sendToRunningScene("onCallIncoming"); }

void GameApplication::onBatteryLevel(float level) {
  // The event carries only its name, so the level must be stored before the screen is told to
  // look.
  DataUser::getInstance()->batteryLevel = level;
  sendToRunningScene("onBatteryLevel");
}
