/*
 * Opens an SDL window and renderer, gives the director an engine renderer built on them, and then
 * drives the director frame by frame. A frame with a display waits until it is due, passes the SDL
 * events through handleEvent to the window, touch, key and text handlers, matches the input method
 * to the focused edit box, and steps the director by the measured time. Mouse and finger positions
 * become renderer pixels first and design coordinates second. A set-up that fails leaves renderer_
 * null, and the run, step and screenshot calls then do nothing.
 */
#include "backend/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "backend/media/TtfFont.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/TextInput.h"

namespace engine::sdl {
namespace {

// The mouse is touch 0; fingers take the ids after it.
constexpr int kMouseTouchId = 0;
// Longest step the loop hands the director after a stall (seconds).
constexpr double kMaxFrameStep = 0.1;

// Both enter keys give one code, and a key without a case of its own still gets a code, Other, so
// handleKey dispatches it too.
KeyCode keyCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    default: return KeyCode::Other;
  }
}

}  // namespace

// The driver variable and the hints come before SDL_InitSubSystem, because SDL reads them while it
// starts video and makes the renderer. Each failure returns early, and the destructor therefore
// tests window_ and renderer_ before it destroys them.
SdlBackend::SdlBackend(const SdlOptions& options) : options_(options) {
  if (options.headless) {
    // The 1 overwrites a driver already named in the environment, so a headless run stays off the
    // display even when the shell chose another.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Keeps the window surface in memory: no GL or EGL for a window nobody sees.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Fingers arrive as fingers only; no mouse copies of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError("SDL video init failed: %s", SDL_GetError());
    return;
  }
  Director* director = Director::getInstance();
  const Size design = director->getWinSize();
  // Both sides must be positive for the given size to count: 800 by 0 takes the whole design size
  // rather than a mix of the two.
  const Size frame = options.frameSize.width > 0 && options.frameSize.height > 0 ? options.frameSize : design;
  const Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(frame.width), static_cast<int>(frame.height), flags);
  if (!window_) {
    logError("SDL window failed: %s", SDL_GetError());
    return;
  }
  const Uint32 rendererFlags = options.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    logError("SDL renderer failed: %s", SDL_GetError());
    return;
  }
  // SDL starts text input with the video system; only a focused edit box wants it.
  SDL_StopTextInput();
  media::installTtfFonts();
  // A run without a display opens nothing outside.
  if (!options.headless) setURLOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  engineRenderer_ = std::make_unique<SdlRenderer>(renderer_);
  director->setRenderer(engineRenderer_.get());
  // The output can differ from the size asked for, above all on a high-DPI display, so the
  // director learns the real pixels now and not at the first resize.
  updateFrameSize();
}

// The order matters: the director lets go of the renderer if it still holds this one, the engine
// renderer frees its textures while the SDL renderer lives, and the SDL renderer goes before its
// window.
SdlBackend::~SdlBackend() {
  Director* director = Director::getInstanceIfAlive();
  if (director && director->getRenderer() == engineRenderer_.get()) director->setRenderer(nullptr);
  if (textClient_) SDL_StopTextInput();
  engineRenderer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // Only a full quit releases what video brought up (hints, the D-Bus connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlBackend::updateFrameSize() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Director::getInstance()->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
}

// Only completed frames count: a window closed during the fourth frame gives 3.
int SdlBackend::run(int frames) {
  if (!isOpen()) return 0;
  int done = 0;
  while ((frames <= 0 || done < frames) && stepFrame()) ++done;
  return done;
}

// The wait comes first, so that input arriving during it belongs to this frame. Text focus is
// followed after the events, so a change made while they are handled takes effect before the
// director steps.
bool SdlBackend::stepFrame() {
  if (!isOpen()) return false;
  Director* director = Director::getInstance();
  const double interval = director->getAnimationInterval();
  if (!options_.headless) waitForFrame(interval);
  if (!handleEvents()) return false;
  followTextInput();
  if (options_.headless) {
    director->stepFrame();
    return true;
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first frame has no predecessor and takes the interval as its length. After a stall of two
  // seconds the director still advances by only 0.1 s, so animations go on instead of leaping.
  const double dt =
      lastFrame_ == 0 ? interval : static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  director->step(static_cast<float>(std::min(dt, kMaxFrameStep)));
  return true;
}

// An event ends a wait early, so the loop works out the remaining time anew until the frame is
// due. At an interval of 1/60 s with 10 ms gone, 6.67 ms remain and the wait is 6 ms.
void SdlBackend::waitForFrame(double interval) {
  if (lastFrame_ == 0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 due = lastFrame_ + static_cast<Uint64>(interval * frequency);
  for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
    const int ms = static_cast<int>(static_cast<double>(due - now) * 1000 / frequency);
    // Less than a millisecond is left: a wait of zero would only spin, so the frame starts that
    // little bit early.
    if (ms <= 0) break;
    SDL_Event event;
    // The wait takes the event off SDL's queue; unless it is kept here, handleEvents would never
    // see it.
    if (SDL_WaitEventTimeout(&event, ms) == 1) waited_.push_back(event);
  }
}

// The kept events came before those still in the queue, so they go first to preserve the order of
// presses and releases.
bool SdlBackend::handleEvents() {
  for (const SDL_Event& event : waited_) {
    if (!handleEvent(event)) return false;
  }
  waited_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!handleEvent(event)) return false;
  }
  return true;
}

// SDL's ticks and Clock::steady start from different zeros, so only the event's age carries over:
// stamped 4000 and handled at tick 4012, it is dated 0.012 s before now. The unsigned subtraction
// stays right when the tick counter wraps.
double SdlBackend::timestampOf(const SDL_Event& event) {
  const Uint32 age = SDL_GetTicks() - event.common.timestamp;
  return Clock::steady() - static_cast<double>(age) / 1000;
}

// The request must precede drawScene, because endFrame takes the capture. The surface stays the
// renderer's, which frees it itself.
bool SdlBackend::saveScreenshot(const std::string& path) {
  if (!isOpen()) return false;
  engineRenderer_->captureNextFrame();
  Director::getInstance()->drawScene();
  SDL_Surface* frame = engineRenderer_->getCapturedFrame();
  if (!frame || IMG_SavePNG(frame, path.c_str()) != 0) {
    logWarning("screenshot %s failed: %s", path.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: updateFrameSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      setInFront(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: setInFront(false); break;
    case SDL_WINDOWEVENT_RESTORED:
      minimised_ = false;
      setInFront(true);
      break;
    // A minimised window can take the focus before it is restored: it stays behind.
    case SDL_WINDOWEVENT_FOCUS_GAINED: setInFront(!minimised_); break;
    default: break;
  }
}

// Minimising can bring a focus loss as well; the comparison folds the two into one call. inFront_
// is set before the handler runs, so isInFront already gives the new state there.
void SdlBackend::setInFront(bool inFront) {
  if (inFront == inFront_) return;
  inFront_ = inFront;
  if (frontHandler_) frontHandler_(inFront);
}

bool SdlBackend::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: handleFinger(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event); break;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: handleTextEvent(event); break;
    default: break;
  }
  return true;
}

// Window coordinates to design coordinates, through the renderer's pixels (high-DPI).
Vec2 SdlBackend::windowToDesign(float x, float y) const {
  int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &pixelW, &pixelH);
  // With 2560 pixels across a window 1280 units wide, sx is 2 and x = 100 becomes pixel 200. A
  // window of size zero keeps the factor 1 instead of dividing by zero.
  const float sx = windowW > 0 ? static_cast<float>(pixelW) / windowW : 1;
  const float sy = windowH > 0 ? static_cast<float>(pixelH) / windowH : 1;
  return Director::getInstance()->convertFrameToDesign(Vec2(x * sx, y * sy));
}

void SdlBackend::handleMouse(const SDL_Event& event) {
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
  if (event.type == SDL_MOUSEMOTION) {
    if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 at = windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    dispatcher.dispatchTouches(TouchPhase::Moved, {{kMouseTouchId, at}}, timestampOf(event));
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
  const Vec2 at = windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // Pairs each Began with one Ended: a release whose press was not taken, or a second press in a
  // row, is dropped.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  dispatcher.dispatchTouches(down ? TouchPhase::Began : TouchPhase::Ended, {{kMouseTouchId, at}}, timestampOf(event));
}

// Gives a new finger the lowest free id: while two fingers hold 1 and 3, the next one gets 2.
// Without create, an unknown finger gives -1.
int SdlBackend::touchIdFor(SDL_FingerID finger, bool create) {
  const auto found = fingers_.find(finger);
  if (found != fingers_.end()) return found->second;
  if (!create) return -1;
  int id = kMouseTouchId + 1;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [f, used] : fingers_) taken = taken || used == id;
    // Leaves before the loop's own ++id, which would step past the free id.
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

void SdlBackend::handleFinger(const SDL_Event& event) {
  int pixelW = 0, pixelH = 0;
  SDL_GetRendererOutputSize(renderer_, &pixelW, &pixelH);
  // SDL gives finger positions as fractions of the window, so they are multiplied by the pixels
  // directly: 0.5 of 1920 is pixel 960.
  const Vec2 at = Director::getInstance()->convertFrameToDesign(Vec2(event.tfinger.x * pixelW, event.tfinger.y * pixelH));
  const int id = touchIdFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
  // A move or a lift of a finger whose press was not seen has no id and is dropped.
  if (id < 0) return;
  const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
  if (phase == TouchPhase::Ended) fingers_.erase(event.tfinger.fingerId);
  Director::getInstance()->getEventDispatcher().dispatchTouches(phase, {{id, at}}, timestampOf(event));
}

// While an edit box has the focus, presses of backspace and enter go to it and not to the
// dispatcher. This comes before the repeat test, so a held backspace keeps deleting.
void SdlBackend::handleKey(const SDL_Event& event) {
  const bool pressed = event.type == SDL_KEYDOWN;
  if (textClient_ && pressed) {
    if (event.key.keysym.sym == SDLK_BACKSPACE) {
      textClient_->deleteBackward();
      return;
    }
    if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
      textClient_->returnPressed();
      return;
    }
  }
  if (event.key.repeat) return;
  Director::getInstance()->getEventDispatcher().dispatchKey(keyCodeFor(event.key.keysym.sym), pressed);
}

void SdlBackend::handleTextEvent(const SDL_Event& event) {
  if (!textClient_) return;
  if (event.type == SDL_TEXTINPUT) {
    // The committed text takes the place of what was being composed, hence the clearing before the
    // insert.
    textClient_->setComposingText("");
    textClient_->insertText(event.text.text);
  } else {
    textClient_->setComposingText(event.edit.text);
  }
}

// Shows or hides the input method as edit boxes take and leave focus.
void SdlBackend::followTextInput() {
  TextInputClient* client = TextInput::current();
  if (client == textClient_) return;
  textClient_ = client;
  if (!client) {
    SDL_StopTextInput();
    return;
  }
  const Rect world = client->getInputRect();
  const Rect viewport = Director::getInstance()->getViewport();
  const float scale = viewport.size.width / Director::getInstance()->getWinSize().width;
  // World y grows upward and the rectangle's y downward: in a design 640 high, a box whose upper
  // edge is at 600 has its top at 40.
  const float top = Director::getInstance()->getWinSize().height - world.getMaxY();
  SDL_Rect rect{static_cast<int>(viewport.origin.x + world.origin.x * scale),
                static_cast<int>(viewport.origin.y + top * scale), static_cast<int>(world.size.width * scale),
                static_cast<int>(world.size.height * scale)};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

}  // namespace engine::sdl
