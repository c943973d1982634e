/*
 * Implements the concrete actions. A timed change reads the node's state in startWithTarget() and
 * then computes each new state from that start and the progress t, not from the frame before.
 * Sequences, spawns and repeats override step() instead and share the frame's time out among their
 * inner actions. Eases keep the timing of an interval and hand a reshaped t to the inner action's
 * update(). In all of them startWithTarget() must come before the first step, because it sets
 * target_ and the starting values.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {
namespace {

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Null entries are dropped here, so the composites can use their children without checking. The
// references taken keep autoreleased actions alive.
std::vector<RefPtr<FiniteTimeAction>> retained(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> result;
  for (FiniteTimeAction* action : actions) {
    if (action) {
      result.emplace_back(action);
    }
  }
  return result;
}

// The clones are autoreleased and held here by plain pointers; the create() that receives them
// takes the references.
std::vector<FiniteTimeAction*> cloned(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> result;
  for (const auto& action : actions) {
    result.push_back(action->clone());
  }
  return result;
}

// Steps an action by at most its remaining time; returns the time it took.
double stepWithin(FiniteTimeAction& action, double available) {
  const double need = action.remainingTime();
  const double taken = std::min(available, need);
  // The whole need is stepped even if available falls short of it by up to the margin, so the
  // action lands on its end. With 0.4999995 s available and 0.5 needed, it steps 0.5 and returns
  // 0.4999995.
  action.step(static_cast<float>(available + kActionTimeMargin >= need ? need : taken));
  return taken;
}

}  // namespace

// ---- Moves ----

MoveTo* MoveTo::create(float duration, const Vec2& position) { return makeAutoreleased<MoveTo>(duration, position); }
MoveTo::MoveTo(float duration, const Vec2& end) : ActionInterval(duration), end_(end) {}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  delta_ = end_ - start_;
}
// The last update sets end_ itself, so rounding in start_ + delta_ * t cannot leave the node
// slightly off.
void MoveTo::update(float t) { target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return makeAutoreleased<MoveBy>(duration, delta); }
MoveBy::MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read again at every start, so a repeated move goes on from where the last run ended.
  start_ = target->getPosition();
}
void MoveBy::update(float t) { target_->setPosition(t >= 1 ? start_ + delta_ : start_ + delta_ * t); }

// ---- Scales ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}
ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  target_->setScale(t >= 1 ? endX_ : lerp(startX_, endX_, t), t >= 1 ? endY_ : lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return makeAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}
ScaleBy::ScaleBy(float duration, float scaleX, float scaleY) : ActionInterval(duration), byX_(scaleX), byY_(scaleY) {}
ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
  // The factors apply to the scale at the start: from 2 with a factor of 1.5 the end is 3, and
  // halfway there the scale is 2.5.
  const float endX = startX_ * byX_;
  const float endY = startY_ * byY_;
  target_->setScale(t >= 1 ? endX : lerp(startX_, endX, t), t >= 1 ? endY : lerp(startY_, endY, t));
}

// ---- Rotations ----

RotateTo* RotateTo::create(float duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }
RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
RotateTo* RotateTo::clone() const { return create(duration_, end_); }
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The short way round.
  start_ = std::fmod(target->getRotation(), 360.0f);
  // From 350 to 10 the difference is -340, which becomes 20: the node turns on through 360 and is
  // set to 10 at the end. As start_ lies between -360 and 360, one correction is enough for any
  // end_ from -180 to 180.
  delta_ = end_ - start_;
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) { target_->setRotation(t >= 1 ? end_ : start_ + delta_ * t); }

RotateBy* RotateBy::create(float duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }
RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
// The angle is not wrapped, so a delta_ of 720 makes two full turns.
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

// ---- Fades and tints ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }
FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  // Rounded to the nearest step, not cut off: from 255 to 0 at t = 0.5 the value 127.5 gives 128.
  target_->setOpacity(t >= 1 ? to_ : static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
}

FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return makeAutoreleased<TintTo>(duration, Color3B{red, green, blue});
}
TintTo::TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}
TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}
void TintTo::update(float t) {
  if (t >= 1) {
    target_->setColor(to_);
    return;
  }
  // Works on one channel at a time, in floating point, so that a falling channel does not wrap in
  // unsigned arithmetic.
  const auto channel = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(lerp(a, b, t))); };
  target_->setColor({channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)});
}

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// ---- Composition ----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return makeAutoreleased<Sequence>(retained(actions));
}

// The base starts with a duration of 0 and the children's durations are added to it. The sum is
// taken once, here.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : ActionInterval(0), actions_(std::move(actions)) {
  for (const auto& action : actions_) {
    duration_ += action->getDuration();
  }
}

Sequence* Sequence::clone() const { return create(cloned(actions_)); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  if (!actions_.empty()) {
    // Only the first child starts now; step() starts the others when their turn comes.
    actions_.front()->startWithTarget(target);
  }
}

// Spends dt on the children in turn. With children of 0.1 and 0.5 seconds, a step of 0.25 finishes
// the first and gives the second 0.15. An instant needs no time, so it runs in the same step as
// the end of the child before it.
void Sequence::step(float dt) {
  double left = dt;
  while (current_ < actions_.size()) {
    FiniteTimeAction& action = *actions_[current_];
    // Read before the step, which uses this time up.
    const double need = action.remainingTime();
    if (left + kActionTimeMargin < need) {
      action.step(static_cast<float>(left));
      return;
    }
    stepWithin(action, left);
    action.stop();
    left = std::max(0.0, left - need);
    if (++current_ < actions_.size()) {
      // Started only now, so that it reads the node as the child before left it: a second MoveTo
      // sets out from the first one's end.
      actions_[current_]->startWithTarget(target_);
    }
  }
}

// step() does not advance the inherited elapsed_, so being done is judged by the children passed.
// An empty sequence is done at once.
bool Sequence::isDone() const { return current_ >= actions_.size(); }

void Sequence::stop() {
  // Children before current_ were stopped in step() and later ones have not started in this run,
  // so only the current one needs stopping.
  if (current_ < actions_.size()) {
    actions_[current_]->stop();
  }
  ActionInterval::stop();
}

double Sequence::remainingTime() const {
  double total = 0;
  for (size_t i = current_; i < actions_.size(); ++i) {
    // A later child counts with its full duration, because in a repeated sequence it still holds
    // the elapsed time of the previous round until it is started again. Children of 1 and 2
    // seconds, 0.25 into the first, leave 0.75 + 2 = 2.75.
    total += i == current_ ? actions_[i]->remainingTime() : actions_[i]->getDuration();
  }
  return total;
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAutoreleased<Spawn>(retained(actions)); }

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions) : ActionInterval(0), actions_(std::move(actions)) {
  for (const auto& action : actions_) {
    duration_ = std::max(duration_, action->getDuration());
  }
}

Spawn* Spawn::clone() const { return create(cloned(actions_)); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (const auto& action : actions_) {
    action->startWithTarget(target);
  }
}

// Each unfinished child is offered the whole dt, and stepWithin() cuts it to what that child still
// needs. With children of 0.1 and 0.5 seconds, a step of 0.25 gives them 0.1 and 0.25.
void Spawn::step(float dt) {
  for (const auto& action : actions_) {
    // Without this test an instant would fire again on every frame until the longest child ended.
    if (!action->isDone()) {
      stepWithin(*action, dt);
    }
  }
}

bool Spawn::isDone() const {
  return std::all_of(actions_.begin(), actions_.end(), [](const auto& action) { return action->isDone(); });
}

void Spawn::stop() {
  // step() leaves finished children unstopped, so all of them are stopped here.
  for (const auto& action : actions_) {
    action->stop();
  }
  ActionInterval::stop();
}

double Spawn::remainingTime() const {
  double longest = 0;
  for (const auto& action : actions_) {
    longest = std::max(longest, action->remainingTime());
  }
  return longest;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return makeAutoreleased<Repeat>(action, times); }

// The action must not be null, since its duration is read here.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

// The inner action is cloned too, because it holds the progress of a run and two repeats must not
// share that.
Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  inner_->startWithTarget(target);
}

// Runs as many rounds as dt covers: with an inner action of 0.1 seconds, a step of 0.25 finishes
// two rounds and puts 0.05 into the third. An inner action of no duration gets through all its
// rounds in one step.
void Repeat::step(float dt) {
  double left = dt;
  while (done_ < times_) {
    const double need = inner_->remainingTime();
    if (left + kActionTimeMargin < need) {
      inner_->step(static_cast<float>(left));
      return;
    }
    stepWithin(*inner_, left);
    inner_->stop();
    left = std::max(0.0, left - need);
    // Restarting the same object resets its elapsed time and makes it read the node afresh. After
    // the last round it stays stopped.
    if (++done_ < times_) {
      inner_->startWithTarget(target_);
    }
  }
}

bool Repeat::isDone() const { return done_ >= times_; }

void Repeat::stop() {
  inner_->stop();
  ActionInterval::stop();
}

double Repeat::remainingTime() const {
  // The counts are unsigned, so without this return times_ - done_ - 1 would wrap round to a huge
  // number.
  if (done_ >= times_) {
    return 0;
  }
  // With three rounds of 2 seconds, one done and 0.5 into the second, this is 1.5 + 1 * 2 = 3.5.
  return inner_->remainingTime() + static_cast<double>(times_ - done_ - 1) * inner_->getDuration();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return makeAutoreleased<RepeatForever>(action); }
RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {}
RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  double left = dt;
  // An inner action of no duration runs once a frame rather than forever within one.
  do {
    const double need = inner_->remainingTime();
    if (left + kActionTimeMargin < need) {
      inner_->step(static_cast<float>(left));
      return;
    }
    stepWithin(*inner_, left);
    inner_->stop();
    // Restarted even when no time is left, so the next frame finds it ready with its full duration
    // to run.
    inner_->startWithTarget(target_);
    // The time beyond the end of a round goes into the next, so the rounds keep pace with the
    // clock whatever the frame length.
    left = std::max(0.0, left - need);
  } while (left > kActionTimeMargin && inner_->getDuration() > 0);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

// ---- Instants ----

CallFunc* CallFunc::create(std::function<void()> function) { return makeAutoreleased<CallFunc>(std::move(function)); }
CallFunc* CallFunc::clone() const { return create(function_); }
void CallFunc::update(float) {
  // Calling an empty std::function would throw, so an action without a function does nothing.
  if (function_) {
    function_();
  }
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAutoreleased<RemoveSelf>(cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) { target_->removeFromParentAndCleanup(cleanup_); }

Show* Show::create() { return makeAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) { target_->setVisible(true); }

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) { target_->setVisible(false); }

// ---- Easing ----

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The inner action reads its starting values here, but its own step() is not used: time is
  // counted by the ease alone.
  inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
  // The ends are fixed at exactly 0 and 1 whatever the curve's rounding gives. What the curve
  // returns in between is not clamped, and the back eases do leave that range.
  const float eased = t <= 0 ? 0.0f : (t >= 1 ? 1.0f : ease(t));
  inner_->update(eased);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return makeAutoreleased<EaseIn>(action, rate); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
// With a rate of 2, half the time gives a quarter of the way.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return makeAutoreleased<EaseOut>(action, rate); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
// With a rate of 2, a quarter of the time already gives half the way.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return makeAutoreleased<EaseInOut>(action, rate); }
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
// Each half of the time covers half the way, the second mirroring the first. With a rate of 2, t =
// 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
float EaseInOut::ease(float t) const {
  t *= 2;
  return t < 1 ? 0.5f * std::pow(t, rate_) : 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

namespace {
// How far a back ease swings past its ends.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return makeAutoreleased<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
// Shifting t to run from -1 to 0 puts the swing near the end: t = 0.5 already gives about 1.088,
// and the curve then comes back to 1.
float EaseBackOut::ease(float t) const {
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return makeAutoreleased<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }
// The swing is at the start: t = 0.5 gives about -0.088, behind the starting point.
float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return makeAutoreleased<EaseBounceOut>(action); }
EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }
// Four parabolas that meet at 1. The factor 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1 / 2.75; the others dip to 0.75, 0.9375 and 0.984375 in turn, each bounce smaller than the
// last.
float EaseBounceOut::ease(float t) const {
  if (t < 1 / 2.75f) {
    return 7.5625f * t * t;
  }
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace engine
