#include "HostRun.h"

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "StopSignals.h"
#include "app/GameApplication.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/headless_audio.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlBackend.h"
#include "core/GameConfig.h"
#include "core/HostActivity.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LocalNotifications.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "framework/Base.h"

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

// Prints each change of the screen on show with the frame it came at, for whoever writes a
// script of inputs.
class ScreenTrace {
 public:
  explicit ScreenTrace(bool on) : on_(on) {}
  void look(int frame) {
    if (!on_) return;
    std::string screen = runningScreenName();
    if (screen == last_) return;
    std::printf("vivlune: frame %d: %s\n", frame, screen.c_str());
    last_ = std::move(screen);
  }

 private:
  bool on_;
  std::string last_;
};

// One frame at a time, so that a stop signal ends the run after the frame it came in.
// Returns the frames run.
int stepFrames(engine::headless::HeadlessBackend& frames, int count, int done, ScreenTrace& trace) {
  int run = 0;
  for (; run < count && !stopsignals::received(); ++run) {
    frames.stepFrames(1);
    trace.look(done + run + 1);
  }
  return run;
}


// Inputs that found nothing to take them: taps on no button, text with no field to go into.
std::string missedInputs(const std::vector<const HostInput*>& missed) {
  if (missed.empty()) return "every input landed";
  std::string text = "landed on nothing:";
  for (const HostInput* input : missed) {
    text += " " + std::to_string(input->frame) + ":";
    if (input->kind == HostInput::Kind::tap) {
      text += std::to_string(static_cast<int>(input->point.x)) + "," + std::to_string(static_cast<int>(input->point.y));
    } else {
      text += "\"" + input->text + "\"";
    }
  }
  return text;
}

// What the run did, in one line, for whoever started it.
void printSummary(int framesRun, const std::string& missed, const std::string& screenshot, bool saved) {
  const std::string shot = screenshot.empty() ? "no screenshot asked for"
                           : saved            ? "screenshot written to " + screenshot
                                              : "the screenshot could not be written";
  std::printf("vivlune: %d frames run headless; ended on %s; %s; %s\n", framesRun, runningScreenName().c_str(),
              missed.c_str(), shot.c_str());
  std::fflush(stdout);
}

// Gives one input as a player would; false when nothing took it. A tap takes a frame.
bool give(engine::headless::HeadlessBackend& frames, const HostInput& input) {
  switch (input.kind) {
    case HostInput::Kind::tap: return frames.tap(input.point);
    case HostInput::Kind::text: return frames.typeText(input.text);
    case HostInput::Kind::key: frames.pressKey(input.key); return true;
  }
  return false;
}

// Without a display the clock and the sound move by whole frames, and each frame waits for the
// answers outstanding, so a run is the same every time; SDL only draws.
int runHeadless(const HostOptions& options, GameApplication& app) {
  stopsignals::install();
  engine::headless::HeadlessBackend frames(options.frameSize);
  // From a whole second: what counts whole seconds then turns at the same frame every run.
  frames.followClockWithFrames(std::floor(engine::Clock::nowPrecise()));
  if (options.seed) engine::Random::seed(static_cast<uint64_t>(*options.seed));
  engine::headless::installAudio();
  engine::sdl::SdlBackend window({true, options.frameSize, kWindowTitle});
  // The software renderer costs most of a frame: only the screenshot is drawn, unless asked.
  engine::Director::getInstance()->setFrameDrawing(options.drawEveryFrame);
  app.setGLContextAttributes();
  app.onLaunch();
  const int total = options.frames.value_or(1);
  int done = 0;
  ScreenTrace trace(options.trace);
  std::vector<const HostInput*> missed;
  for (const HostInput& input : options.inputs) {
    if (input.frame > total) break;
    done += stepFrames(frames, std::max(0, input.frame - done), done, trace);
    if (stopsignals::received()) break;
    if (!give(frames, input)) missed.push_back(&input);
    if (input.kind == HostInput::Kind::tap) done = std::max(done, input.frame) + 1;
  }
  done += stepFrames(frames, std::max(0, total - done), done, trace);
  const bool saved = saveScreenshot(window, options.screenshotPath);
  printSummary(done, missedInputs(missed), options.screenshotPath, saved);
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
  if (options.verbose) engine::setVerboseLog(true);
  if (!configure(options, programPath)) {
    return 2;
  }
  GameApplication app;
  const int status = options.headless ? runHeadless(options, app) : runWindow(options, app);
  // Scenes go before the middleware they play on.
  engine::Director::getInstance()->reset();
  return status;
}
