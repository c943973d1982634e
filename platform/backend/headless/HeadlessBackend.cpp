/*
 * Drives the engine by hand through the Director singleton. Each step moves the sound device, then
 * the clock if it follows frames, waits for pending work and only then runs the director's frame.
 * Touches pass through one helper to the event dispatcher, stamped with the steady clock unless
 * the caller gives a time. Text goes to the focused field, and keys fall back to the dispatcher
 * when no field takes them.
 */
#include "backend/headless/HeadlessBackend.h"

#include "backend/headless/headless_audio.h"
#include "backend/media/TtfFont.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/PendingWork.h"
#include "engine/TextInput.h"

namespace engine::headless {
namespace {

void dispatch(TouchPhase phase, int id, Vec2 location, double timestamp) {
  Director::getInstance()->getEventDispatcher().dispatchTouches(phase, {{id, location}}, timestamp);
}

}  // namespace

HeadlessBackend::HeadlessBackend(Size frameSize) {
  PendingWork::setFramesWait(true);
  Director* director = Director::getInstance();
  director->setFrameSize(frameSize);
  director->setRenderer(nullptr);
  // Text is measured with the same fonts as on screen.
  media::installTtfFonts();
}

void HeadlessBackend::stepFrames(int n) {
  Director* director = Director::getInstance();
  for (int i = 0; i < n; ++i) {
    // The sound device moves on with the frame, as a real one would while the frame ran.
    advanceAudio(director->getAnimationInterval());
    // Moved before the wait and the frame, so both run at the new time. The interval is read anew
    // for each frame, so a change made during one frame counts from the next.
    if (clockFollowsFrames_) Clock::advance(director->getAnimationInterval());
    PendingWork::waitForAll();
    director->stepFrame();
  }
}

// Without this call stepFrames leaves the clock alone; once made, it holds for the life of this
// backend.
void HeadlessBackend::followClockWithFrames(double startUnixSeconds) {
  Clock::fix(startUnixSeconds);
  clockFollowsFrames_ = true;
}

double HeadlessBackend::frameSeconds() { return Director::getInstance()->getAnimationInterval(); }

void HeadlessBackend::touchBegan(int id, Vec2 location) { touchBegan(id, location, Clock::steady()); }
void HeadlessBackend::touchMoved(int id, Vec2 location) { touchMoved(id, location, Clock::steady()); }
void HeadlessBackend::touchEnded(int id, Vec2 location) { touchEnded(id, location, Clock::steady()); }
void HeadlessBackend::touchCancelled(int id, Vec2 location) {
  dispatch(TouchPhase::Cancelled, id, location, Clock::steady());
}
void HeadlessBackend::touchBegan(int id, Vec2 location, double timestamp) {
  dispatch(TouchPhase::Began, id, location, timestamp);
}
void HeadlessBackend::touchMoved(int id, Vec2 location, double timestamp) {
  dispatch(TouchPhase::Moved, id, location, timestamp);
}
void HeadlessBackend::touchEnded(int id, Vec2 location, double timestamp) {
  dispatch(TouchPhase::Ended, id, location, timestamp);
}

// The landed count is compared right around the press, before the frame runs, so nothing that
// happens during the frame can alter the answer.
bool HeadlessBackend::tap(Vec2 location, int id) {
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
  const uint64_t landedBefore = dispatcher.getLandedTouchCount();
  touchBegan(id, location);
  const bool landed = dispatcher.getLandedTouchCount() != landedBefore;
  stepFrames(1);
  touchEnded(id, location);
  return landed;
}

bool HeadlessBackend::typeText(const std::string& utf8) {
  TextInputClient* field = TextInput::current();
  if (!field) return false;
  field->setComposingText("");
  field->insertText(utf8);
  return true;
}

// With a field focused, only Backspace and Enter stop there; other keys still reach the listeners,
// pressed and released with no frame between.
void HeadlessBackend::pressKey(KeyCode key) {
  if (TextInputClient* field = TextInput::current()) {
    if (key == KeyCode::Backspace) return field->deleteBackward();
    if (key == KeyCode::Enter) return field->returnPressed();
  }
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
  dispatcher.dispatchKey(key, true);
  dispatcher.dispatchKey(key, false);
}

}  // namespace engine::headless
