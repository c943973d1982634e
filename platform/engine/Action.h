// Actions: timed changes to a node, stepped once per frame by the action manager.
// An interval action's elapsed time starts counting on its first step, so an action of
// d seconds run at 60 fps finishes on frame ceil(d * 60).
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

// Frame times add up in floating point; an action due within this margin is done.
inline constexpr double kActionTimeMargin = 1e-6;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const = 0;
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies progress t in [0, 1].
  virtual void update(float t) { (void)t; }
  // A fresh action of the same kind and parameters (for repeats and sequences).
  virtual Action* clone() const = 0;

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  // Seconds still to run from where the action stands.
  virtual double remainingTime() const = 0;
  FiniteTimeAction* clone() const override = 0;

 protected:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override;
  void step(float dt) override;
  ActionInterval* clone() const override = 0;
  double remainingTime() const override { return duration_ > elapsed_ ? duration_ - elapsed_ : 0.0; }
  double getElapsed() const { return elapsed_; }

 public:
  explicit ActionInterval(float duration);

 private:
  double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  void step(float dt) override;
  double remainingTime() const override { return 0; }
  ActionInstant* clone() const override = 0;

 private:
  bool done_ = false;
};

// Runs every action of every active target, once per frame.
class ActionManager {
 public:
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(const Node* target);
  void removeActionByTag(int tag, const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void update(float dt);

 private:
  struct Entry {
    RefPtr<Action> action;
    Node* target;
    bool removed = false;
  };
  std::deque<Entry> entries_;
};

}  // namespace engine
