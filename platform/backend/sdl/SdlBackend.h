// The desktop backend: an SDL window at the design resolution (or the given frame size),
// the frame loop at the director's animation interval, mouse and touch as touches in
// design coordinates, keys, window resizes, text input for edit boxes, and screenshots.
// headless renders with SDL's offscreen driver and the software renderer, needs no
// display, and steps at exactly the animation interval instead of the wall clock. A window
// that is minimised or loses the focus sends the program to the background; restored and
// focused again, it comes back to the front.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlRenderer.h"
#include "engine/Types.h"

namespace engine {
class TextInputClient;
}

namespace engine::sdl {

struct SdlOptions {
  bool headless = false;
  // Window pixels; zero takes the director's design resolution.
  Size frameSize;
  std::string title = "vivlune";
};

class SdlBackend {
 public:
  explicit SdlBackend(const SdlOptions& options);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False when SDL could not open a window and renderer; the reason is logged.
  bool isOpen() const { return renderer_ != nullptr; }
  // Runs until the window closes, or for frames frames when frames > 0. Returns the
  // number of frames run.
  int run(int frames = 0);
  // One frame: the wait for its start, the events that came until then, a director step.
  // False once the window was closed.
  bool stepFrame();
  // Writes the current frame as PNG (redrawn without advancing time).
  bool saveScreenshot(const std::string& path);
  SdlRenderer* getRenderer() const { return engineRenderer_.get(); }
  // Called with false when the window goes to the background and true when it comes back,
  // once per change.
  void setFrontHandler(std::function<void(bool inFront)> handler) { frontHandler_ = std::move(handler); }
  bool isInFront() const { return inFront_; }

 private:
  // Sleeps until the frame is due, keeping the events that arrive meanwhile: waiting on the
  // queue lets SDL stamp each event as it comes instead of when the frame polls.
  void waitForFrame(double interval);
  bool handleEvents();
  bool handleEvent(const SDL_Event& event);
  // The event's time on engine::Clock::steady.
  static double timestampOf(const SDL_Event& event);
  void handleMouse(const SDL_Event& event);
  void handleFinger(const SDL_Event& event);
  void handleKey(const SDL_Event& event);
  void handleTextEvent(const SDL_Event& event);
  void followTextInput();
  void updateFrameSize();
  void handleWindowEvent(const SDL_WindowEvent& event);
  void setInFront(bool inFront);
  Vec2 windowToDesign(float x, float y) const;
  int touchIdFor(SDL_FingerID finger, bool create);

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> engineRenderer_;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  TextInputClient* textClient_ = nullptr;
  Uint64 lastFrame_ = 0;
  std::vector<SDL_Event> waited_;
  std::function<void(bool)> frontHandler_;
  bool inFront_ = true;
  bool minimised_ = false;
};

}  // namespace engine::sdl
