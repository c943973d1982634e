// The action catalogue: moves, scales, rotations, fades, tints, delays, composition,
// instant actions and easing. Each create() returns an autoreleased action.
#pragma once

#include <functional>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

// Moves to a fixed position. Only end_ is set on creation; start_ and delta_ are worked out at
// each start, so one object can be run again from another place.
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 public:
  MoveTo(float duration, const Vec2& end);
  Vec2 start_;
  Vec2 delta_;
  Vec2 end_;
};

// Moves by an offset from wherever the node stands at the start.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;

 public:
  MoveBy(float duration, const Vec2& delta);
  Vec2 start_;
  Vec2 delta_;
};

// Scales to absolute values, with each axis on its own; the create() with one scale uses it for
// both.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 public:
  ScaleTo(float duration, float scaleX, float scaleY);
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scale found at the start, so a factor of 1 leaves that axis as it is.
class ScaleBy : public ActionInterval {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleBy* clone() const override;

 public:
  ScaleBy(float duration, float scaleX, float scaleY);
  float startX_ = 1, startY_ = 1, byX_, byY_;
};

// Turns to an absolute angle in degrees, and corrects the difference by a full circle where that
// makes the turn shorter.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 public:
  RotateTo(float duration, float degrees);
  float start_ = 0, delta_ = 0, end_;
};

// Turns by a signed number of degrees, taken as given and not shortened.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;

 public:
  RotateBy(float duration, float degrees);
  float start_ = 0, delta_;
};

// Goes from the opacity found at the start to to_, where 0 is fully transparent and 255 opaque.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 public:
  FadeTo(float duration, uint8_t opacity);
  uint8_t from_ = 255, to_;
};

// Fades up from the opacity the node has; it does not set it to 0 first, so a node already at 255
// shows no change.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

 public:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Brings the opacity to 0 but does not call setVisible(), unlike Hide.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

 public:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Blends red, green and blue separately from the colour found at the start to to_.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;

 public:
  TintTo(float duration, Color3B to);
  Color3B from_, to_;
};

// Has no update() of its own, so it changes nothing on the node and only uses up time, as a pause
// between the actions of a sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;

 public:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after the other; the time left over by one goes to the next.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  // Takes pointers to finite actions of mixed types. A RepeatForever does not convert to
  // FiniteTimeAction and is refused by the compiler.
  template <typename... A>
  static Sequence* create(A*... actions) { return create(std::vector<FiniteTimeAction*>{actions...}); }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  void stop() override;
  double remainingTime() const override;
  Sequence* clone() const override;

 public:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  // Index of the child now running; equal to actions_.size() when the sequence is done.
  size_t current_ = 0;
};

// Runs its actions side by side; done when the longest is.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <typename... A>
  static Spawn* create(A*... actions) { return create(std::vector<FiniteTimeAction*>{actions...}); }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  void stop() override;
  double remainingTime() const override;
  Spawn* clone() const override;

 public:
  explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

 private:
  // Each entry should be an object of its own: one listed twice would share a single elapsed time
  // and be stepped twice a frame.
  std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// Runs one action a fixed number of times, restarting the same object for each round. With times
// at 0 it is done from the start.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  void stop() override;
  double remainingTime() const override;
  Repeat* clone() const override;

 public:
  Repeat(FiniteTimeAction* action, unsigned times);

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_;
  // Rounds finished in this run, from 0 up to times_.
  unsigned done_ = 0;
};

// Derives from Action and not FiniteTimeAction, as it has no duration or remaining time to report.
// It therefore cannot go inside a sequence, a spawn or another repeat, and it runs until it is
// removed.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  RepeatForever* clone() const override;

 public:
  explicit RepeatForever(FiniteTimeAction* action);

 private:
  RefPtr<FiniteTimeAction> inner_;
};

// Calls a function once per run. The function is kept as long as the action, so whatever it
// captures by pointer or reference must still exist when it is called.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  void update(float t) override;
  CallFunc* clone() const override;

 public:
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

 private:
  std::function<void()> function_;
};

// Takes its node out of the node's parent; cleanup is handed on to that call unchanged.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;
  RemoveSelf* clone() const override;

 public:
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

 private:
  bool cleanup_;
};

// Makes the node visible in a single step and uses no time, so a sequence goes on to its next
// action in the same frame.
class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;
};

// The counterpart of Show; the node's opacity is not set.
class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;
};

// Easing wraps an interval action and reshapes its progress; every ease maps 1 to 1.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 public:
  explicit ActionEase(ActionInterval* inner);

 protected:
  // The curve itself. update() calls it only with t strictly between 0 and 1, so it need not
  // handle the ends.
  virtual float ease(float t) const = 0;
  // Must not be null, since the constructor reads its duration.
  RefPtr<ActionInterval> inner_;
};

// Progress is t to the power of rate_. Above 1 the motion starts slowly and speeds up; at 1 it is
// even.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;

 public:
  EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float ease(float t) const override;
  float rate_;
};

// The inverse curve of EaseIn at the same rate: above 1 it starts fast and slows down.
class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;

 public:
  EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float ease(float t) const override;
  // Used as a divisor, so it must not be 0.
  float rate_;
};

// With a rate above 1 the motion is slow at both ends and fastest in the middle.
class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;

 public:
  EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
  float ease(float t) const override;
  float rate_;
};

// Runs past 1 and then settles back on it.
class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* action);
  EaseBackOut* clone() const override;

 public:
  explicit EaseBackOut(ActionInterval* action) : ActionEase(action) {}
  float ease(float t) const override;
};

// First draws back below 0, then runs on to 1.
class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* action);
  EaseBackIn* clone() const override;

 public:
  explicit EaseBackIn(ActionInterval* action) : ActionEase(action) {}
  float ease(float t) const override;
};

// Reaches 1 early, then falls back and returns three times, like a dropped ball coming to rest.
class EaseBounceOut : public ActionEase {
 public:
  static EaseBounceOut* create(ActionInterval* action);
  EaseBounceOut* clone() const override;

 public:
  explicit EaseBounceOut(ActionInterval* action) : ActionEase(action) {}
  float ease(float t) const override;
};

}  // namespace engine
