// Input dispatch: one-by-one touch listeners (claim with onTouchBegan, optionally swallow),
// all-at-once touch listeners, custom events by name and a key handler.
//
// Order: fixed priorities below 0 (lowest first), then listeners bound to nodes (the node
// drawn on top first), then fixed priorities above 0. Equal fixed priorities go in the
// order they were added.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Touch.h"

namespace engine {

class Node;

class EventListener {
 public:
  virtual ~EventListener() = default;
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // A listener that only decorates touches (sparkles where a finger is): a touch that it
  // alone takes landed on nothing.
  void setDecoration(bool decoration) { decoration_ = decoration; }

 private:
  friend class EventDispatcher;
  bool enabled_ = true;
  bool decoration_ = false;
  bool removed_ = false;
  int fixedPriority_ = 0;
  Node* node_ = nullptr;
  unsigned order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static std::shared_ptr<EventListenerTouchOneByOne> create();
  // Read at every event, so a handler may change it during a touch.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::set<int> claimed_;
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static std::shared_ptr<EventListenerTouchAllAtOnce> create();
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerCustom : public EventListener {
 public:
  static std::shared_ptr<EventListenerCustom> create(const std::string& name,
                                                      std::function<void(EventCustom*)> callback);
  const std::string& getEventName() const { return name_; }

 private:
  friend class EventDispatcher;
  std::string name_;
  std::function<void(EventCustom*)> callback_;
};

class EventListenerKeyboard : public EventListener {
 public:
  static std::shared_ptr<EventListenerKeyboard> create();
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
 public:
  // priority must not be 0 (0 is the node-bound band).
  void addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority);
  // The listener follows the node: active while the node runs and is visible, gone with it.
  void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
  std::shared_ptr<EventListenerCustom> addCustomEventListener(const std::string& name,
                                                              std::function<void(EventCustom*)> callback);
  void removeEventListener(const std::shared_ptr<EventListener>& listener);
  void removeEventListener(const EventListener* listener);
  void removeEventListenersForTarget(const Node* node);
  void removeCustomEventListeners(const std::string& name);
  void removeAllEventListeners();

  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
  void dispatchKey(KeyCode key, bool pressed);
  // Touches of one phase, in design coordinates. The dispatcher keeps the Touch objects.
  // The touches' input event happened at timestamp (engine::Clock::steady seconds); without
  // one it happens now.
  void dispatchTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
  void dispatchTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches, double timestamp);

  size_t getListenerCount() const;
  // Grows whenever a listener other than a decoration takes a touch as it begins.
  uint64_t getLandedTouchCount() const { return landedTouches_; }
  // A one-by-one listener bound to the node swallows the touches it claims: what is drawn
  // under the node never gets those.
  bool swallowsTouchesFor(const Node* node) const;

 private:
  using ListenerList = std::vector<std::shared_ptr<EventListener>>;
  // The listeners in dispatch order, in a buffer of this dispatch depth (handlers may
  // dispatch again); buffers keep their capacity, so steady input allocates nothing.
  const ListenerList& ordered();
  bool isActive(const EventListener& listener) const;
  bool dispatchOneByOne(EventListenerTouchOneByOne& listener, TouchPhase phase, Touch* touch, Event& event);
  void dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches);
  void updateTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches, double timestamp);
  void releaseEndedTouches();
  void purgeRemoved();

  ListenerList listeners_;
  // Live touches, and ended ones kept for reuse.
  std::vector<std::unique_ptr<Touch>> touches_;
  std::vector<std::unique_ptr<Touch>> spareTouches_;
  std::vector<Touch*> current_;
  std::vector<Touch*> unswallowed_;
  // A deque: a nested dispatch adding a depth leaves the outer buffers where they are.
  std::deque<ListenerList> orderBuffers_;
  std::unordered_map<const Node*, unsigned> drawOrder_;
  unsigned nextOrder_ = 0;
  int dispatching_ = 0;
  uint64_t landedTouches_ = 0;
};

}  // namespace engine
