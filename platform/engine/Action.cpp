/*
 * Turns frame time into progress from 0 to 1 for timed actions, and keeps the list of running
 * ones. Adding an action starts it at once, but its first step comes from the manager's update().
 * Removal only marks an entry; update() erases the marked ones after its loop, so an action may
 * add or remove others from inside its own step.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
ActionInterval::ActionInterval(float duration) { duration_ = duration; }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

// The margin absorbs rounding in the summed frame times: 0.9999995 of 1 second is already done.
bool ActionInterval::isDone() const { return elapsed_ + kActionTimeMargin >= duration_; }

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  const double progress = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0;
  // Exactly 1 once done, as the quotient may still be a hair below it.
  update(isDone() ? 1.0f : static_cast<float>(progress));
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) {
    return;
  }
  entries_.push_back({RefPtr<Action>(action), target});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  for (Entry& entry : entries_) {
    if (entry.action.get() == action) {
      entry.removed = true;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  for (Entry& entry : entries_) {
    if (entry.target == target) {
      entry.removed = true;
    }
  }
}

// Marks only the first match in the order of adding; others with the same tag run on.
void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (Entry& entry : entries_) {
    if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
      entry.removed = true;
      return;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& entry : entries_) {
    if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
      return entry.action.get();
    }
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return !entry.removed && entry.target == target;
  }));
}

void ActionManager::update(float dt) {
  // Actions added while stepping start on the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // A deque's push_back leaves references to its elements valid, so entry survives a step that
    // adds actions.
    Entry& entry = entries_[i];
    if (entry.removed || !entry.target->isRunning()) {
      continue;
    }
    // Keep the action alive even if its step removes it (a RemoveSelf, a stopAllActions).
    const RefPtr<Action> action = entry.action;
    action->step(dt);
    if (!entry.removed && action->isDone()) {
      entry.removed = true;
      action->stop();
    }
  }
  std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
}

}  // namespace engine
