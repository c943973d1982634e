#include "HostRun.h"

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "app/GameApplication.h"
#include "app/GameConfig.h"
#include "app/HostActivity.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/headless_audio.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LocalNotifications.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "StopSignals.h"

namespace {

constexpr const char* kWindowTitle = "Vivlune";

// The packaged assets: given on the command line, else the sample pack the build wrote
// next to the program's folder.
std::string assetsDirectory(const HostOptions& options, const std::string& programPath) {
  if (!options.assetsPath.empty()) {
    return options.assetsPath;
  }
  const std::filesystem::path program = std::filesystem::absolute(programPath);
  return (program.parent_path().parent_path() / "pack" / "assets").string();
}

bool configure(const HostOptions& options, const std::string& programPath) {
  GameConfig::loadForProgram(programPath);
  if (!options.serverUrl.empty() && !GameConfig::overrideServer(options.serverUrl)) {
    std::fprintf(stderr, "refused server address (https, or http on a loopback host only)\n");
    return false;
  }
  engine::FileUtils::getInstance().setSearchPaths({assetsDirectory(options, programPath)});
  HostActivity::getInstance().setUrlOpener(&HostActivity::openWithDesktop);
  return true;
}

bool saveScreenshot(engine::sdl::SdlBackend& window, const std::string& path) {
  if (path.empty()) {
    return true;
  }
  if (window.saveScreenshot(path)) {
    return true;
  }
  std::fprintf(stderr, "could not write the screenshot %s\n", path.c_str());
  return false;
}

constexpr int kSignalExitBase = 128;

// One frame at a time, so that a stop signal ends the run after the frame it came in.
// Returns the frames run.
int stepFrames(engine::headless::HeadlessBackend& frames, int count) {
  int run = 0;
  for (; run < count && !stopsignals::received(); ++run) frames.stepFrames(1);
  return run;
}

// The class of the screen on show ("TitleScene").
std::string runningScreenName() {
  const engine::Node* screen = Base::getRunningBase();
  if (!screen) screen = engine::Director::getInstance()->getRunningScene();
  if (!screen) return "no screen";
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status);
  const std::string readable = status == 0 && name ? name : typeid(*screen).name();
  std::free(name);
  return readable;
}

// What the run did, in one line, for whoever started it.
void printSummary(int framesRun, const std::string& screenshot, bool saved) {
  const std::string shot = screenshot.empty() ? "no screenshot asked for"
                           : saved            ? "screenshot written to " + screenshot
                                              : "the screenshot could not be written";
  std::printf("vivlune: %d frames run headless; ended on %s; %s\n", framesRun, runningScreenName().c_str(), shot.c_str());
  std::fflush(stdout);
}

// Without a display time moves by whole frames and the sound by the same step, so a run
// is the same every time; SDL only draws.
int runHeadless(const HostOptions& options, GameApplication& app) {
  stopsignals::install();
  engine::headless::HeadlessBackend frames(options.frameSize);
  engine::headless::installAudio();
  engine::sdl::SdlBackend window({true, options.frameSize, kWindowTitle});
  // The software renderer costs most of a frame: only the screenshot is drawn, unless asked.
  engine::Director::getInstance()->setFrameDrawing(options.drawEveryFrame);
  app.setGLContextAttributes();
  app.onLaunch();
  const int total = options.frames.value_or(1);
  int done = 0;
  for (const HostTap& tap : options.taps) {
    if (tap.frame > total) break;
    done += stepFrames(frames, std::max(0, tap.frame - done));
    if (stopsignals::received()) break;
    // A tap presses, runs one frame and releases.
    frames.tap(tap.point);
    done = std::max(done, tap.frame) + 1;
  }
  done += stepFrames(frames, std::max(0, total - done));
  const bool saved = saveScreenshot(window, options.screenshotPath);
  printSummary(done, options.screenshotPath, saved);
  if (const int signal = stopsignals::received()) return kSignalExitBase + signal;
  return saved ? 0 : 1;
}

int runWindow(const HostOptions& options, GameApplication& app) {
  engine::sdl::installAudio();
  engine::sdl::SdlBackend window({false, options.frameSize, kWindowTitle});
  if (!window.isOpen()) {
    std::fprintf(stderr, "no window could be opened; try --headless\n");
    return 1;
  }
  HostActivity::getInstance().setClipboardHandler([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  engine::LocalNotifications notifications;
  HostActivity::getInstance().setLocalNotifications(&notifications);
  app.setGLContextAttributes();
  app.onLaunch();
  window.setFrontHandler([&app](bool inFront) { inFront ? app.onEnterForeground() : app.onEnterBackground(); });
  window.run(options.frames.value_or(0));
  HostActivity::getInstance().setLocalNotifications(nullptr);
  HostActivity::getInstance().setClipboardHandler({});
  return saveScreenshot(window, options.screenshotPath) ? 0 : 1;
}

}  // namespace

int runHost(const HostOptions& options, const std::string& programPath) {
  if (!configure(options, programPath)) {
    return 2;
  }
  GameApplication app;
  const int status = options.headless ? runHeadless(options, app) : runWindow(options, app);
  // Scenes go before the middleware they play on.
  engine::Director::getInstance()->reset();
  return status;
}
