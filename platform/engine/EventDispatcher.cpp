/*
 * Keeps all listeners in one list and hands custom events, keys and touches to them in priority
 * and draw order. Each dispatch raises a depth counter, walks a freshly sorted copy of the list,
 * lowers the counter and then drops listeners flagged as removed. Touches go first to one-by-one
 * listeners, which claim them by id when they begin; those that nobody swallows or stops then go
 * together to the all-at-once listeners. Touch objects are pooled and stay with the dispatcher, so
 * handlers only borrow them.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// Draw order of every node of the tree: later means drawn on top.
void collectDrawOrder(const Node* node, std::unordered_map<const Node*, unsigned>& order, unsigned& next) {
  // Children with a negative z must come first in the list, since the first loop stops at the
  // first child that is not negative. A parent with leaf children at z -1, 0 and 3 gets number 1,
  // and the children get 0, 2 and 3.
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectDrawOrder(children[i], order, next);
  }
  order[node] = next++;
  for (; i < children.size(); ++i) {
    collectDrawOrder(children[i], order, next);
  }
}

}  // namespace

std::shared_ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
  return std::make_shared<EventListenerTouchOneByOne>();
}

std::shared_ptr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create() {
  return std::make_shared<EventListenerTouchAllAtOnce>();
}

std::shared_ptr<EventListenerCustom> EventListenerCustom::create(const std::string& name,
                                                                 std::function<void(EventCustom*)> callback) {
  auto listener = std::make_shared<EventListenerCustom>();
  listener->name_ = name;
  listener->callback_ = std::move(callback);
  return listener;
}

std::shared_ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
  return std::make_shared<EventListenerKeyboard>();
}

// A null listener or priority 0 is ignored without a report. Clearing removed_ lets a listener
// that was taken out earlier be added again, and the new order_ puts it behind others of the same
// priority.
void EventDispatcher::addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority) {
  if (!listener || priority == 0) {
    return;
  }
  listener->fixedPriority_ = priority;
  listener->node_ = nullptr;
  listener->removed_ = false;
  listener->order_ = nextOrder_++;
  listeners_.push_back(std::move(listener));
}

// The node is held as a plain pointer and not owned, so removeEventListenersForTarget has to run
// before the node is destroyed.
void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
  if (!listener || !node) {
    return;
  }
  listener->fixedPriority_ = 0;
  listener->node_ = node;
  listener->removed_ = false;
  listener->order_ = nextOrder_++;
  listeners_.push_back(std::move(listener));
}

std::shared_ptr<EventListenerCustom> EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom*)> callback) {
  auto listener = EventListenerCustom::create(name, std::move(callback));
  // Priority 1 puts custom listeners after the node-bound ones, and among themselves they run in
  // the order they were added.
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

void EventDispatcher::removeEventListener(const std::shared_ptr<EventListener>& listener) {
  removeEventListener(listener.get());
}

void EventDispatcher::removeEventListener(const EventListener* listener) {
  for (auto& entry : listeners_) {
    if (entry.get() == listener) {
      // The flag works at once, even in a sorted copy that a running dispatch is walking, because
      // isActive reads it from the shared listener object.
      entry->removed_ = true;
    }
  }
  purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  for (auto& entry : listeners_) {
    if (entry->node_ == node) {
      entry->removed_ = true;
      // The entry can stay in the list until the outermost dispatch ends, so it lets go of the
      // node now.
      entry->node_ = nullptr;
    }
  }
  purgeRemoved();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  for (auto& entry : listeners_) {
    if (auto* custom = dynamic_cast<EventListenerCustom*>(entry.get()); custom && custom->name_ == name) {
      entry->removed_ = true;
    }
  }
  purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& entry : listeners_) {
    entry->removed_ = true;
  }
  purgeRemoved();
}

// During a dispatch this still counts listeners that are flagged as removed but not yet purged.
size_t EventDispatcher::getListenerCount() const { return listeners_.size(); }

// Looks at the listener's own flags only; whether the node is running or visible plays no part,
// unlike in isActive.
bool EventDispatcher::swallowsTouchesFor(const Node* node) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [node](const auto& listener) {
    const auto* touch = dynamic_cast<const EventListenerTouchOneByOne*>(listener.get());
    return touch && touch->node_ == node && !touch->removed_ && touch->enabled_ && touch->swallow_;
  });
}

// Does nothing while a dispatch is running. The outermost dispatch calls it again once the depth
// is back at 0, and that call erases what was flagged meanwhile.
void EventDispatcher::purgeRemoved() {
  if (dispatching_ == 0) {
    std::erase_if(listeners_, [](const auto& entry) { return entry->removed_; });
  }
}

// Asked right before each delivery rather than when sorting, so a handler that disables a listener
// or hides its node affects the listeners still to come.
bool EventDispatcher::isActive(const EventListener& listener) const {
  if (listener.removed_ || !listener.enabled_) {
    return false;
  }
  return !listener.node_ || (listener.node_->isRunning() && listener.node_->isVisibleInTree());
}

// Expects dispatching_ to be raised already, since the depth picks the buffer. The returned
// reference holds its contents only until the next call at the same depth.
const EventDispatcher::ListenerList& EventDispatcher::ordered() {
  drawOrder_.clear();
  if (const Scene* scene = Director::getInstance()->getDrawnScene()) {
    unsigned next = 0;
    collectDrawOrder(scene, drawOrder_, next);
  }
  // A dispatch started from a handler runs with dispatching_ at 2 and uses buffer 1, leaving the
  // outer loop's buffer 0 untouched.
  const auto depth = static_cast<size_t>(std::max(dispatching_ - 1, 0));
  if (orderBuffers_.size() <= depth) {
    orderBuffers_.resize(depth + 1);
  }
  ListenerList& result = orderBuffers_[depth];
  // The copy shares ownership, so a listener removed by its own handler stays alive while that
  // handler runs.
  result.assign(listeners_.begin(), listeners_.end());
  const auto band = [](const EventListener& l) { return l.fixedPriority_ < 0 ? 0 : (l.fixedPriority_ == 0 ? 1 : 2); };
  // A node outside the drawn scene counts as 0, the number of the very first node drawn, and so
  // comes behind the nodes drawn later.
  const auto drawn = [this](const Node* node) {
    const auto found = drawOrder_.find(node);
    return found == drawOrder_.end() ? 0u : found->second;
  };
  // Every listener has its own arrival number, so this order is total and needs no stable sort.
  std::sort(result.begin(), result.end(), [&](const auto& a, const auto& b) {
    if (band(*a) != band(*b)) {
      return band(*a) < band(*b);
    }
    if (a->fixedPriority_ != b->fixedPriority_) {
      return a->fixedPriority_ < b->fixedPriority_;
    }
    // The higher draw number goes first: of two nodes numbered 2 and 7, the one with 7 is on top
    // and gets the event before the other.
    if (a->node_ && b->node_ && a->node_ != b->node_ && drawn(a->node_) != drawn(b->node_)) {
      return drawn(a->node_) > drawn(b->node_);
    }
    return a->order_ < b->order_;
  });
  return result;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  EventCustom event(name, userData);
  // Raised before ordered() is called, because it selects the buffer and also holds back purging
  // while handlers run.
  ++dispatching_;
  for (const auto& listener : ordered()) {
    auto* custom = dynamic_cast<EventListenerCustom*>(listener.get());
    if (custom && custom->name_ == name && isActive(*custom) && custom->callback_) {
      custom->callback_(&event);
      if (event.isStopped()) {
        break;
      }
    }
  }
  --dispatching_;
  purgeRemoved();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  Event event;
  ++dispatching_;
  for (const auto& listener : ordered()) {
    auto* keyboard = dynamic_cast<EventListenerKeyboard*>(listener.get());
    if (!keyboard || !isActive(*keyboard)) {
      continue;
    }
    const auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
    if (handler) {
      handler(key, &event);
    }
    if (event.isStopped()) {
      break;
    }
  }
  --dispatching_;
  purgeRemoved();
}

// Fills current_ with the touches of this call. A Began for an id that is already live restarts
// the same Touch, and any other phase for an unknown id is dropped.
void EventDispatcher::updateTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches,
                                    double timestamp) {
  current_.clear();
  for (const auto& [id, location] : touches) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [id = id](const auto& t) { return t->getId() == id; });
    if (phase == TouchPhase::Began) {
      if (found == touches_.end()) {
        // A new Touch is made only when no spare one is left; it goes through the spare list so
        // that both cases continue alike.
        if (spareTouches_.empty()) {
          spareTouches_.push_back(std::make_unique<Touch>(id, location));
        }
        touches_.push_back(std::move(spareTouches_.back()));
        spareTouches_.pop_back();
        // push_back may have moved the vector's storage, so the iterator is taken anew. The Touch
        // itself does not move, which keeps the pointers in current_ valid.
        found = touches_.end() - 1;
      }
      (*found)->restart(id, location, timestamp);
      current_.push_back(found->get());
    } else if (found != touches_.end()) {
      (*found)->moveTo(location, timestamp);
      current_.push_back(found->get());
    }
  }
}

void EventDispatcher::releaseEndedTouches() {
  for (Touch* ended : current_) {
    const auto found = std::find_if(touches_.begin(), touches_.end(), [ended](const auto& t) { return t.get() == ended; });
    // A touch listed twice in one call is already gone from touches_ the second time.
    if (found != touches_.end()) {
      spareTouches_.push_back(std::move(*found));
      touches_.erase(found);
    }
  }
}

// Returns true when the listener holds the touch and swallows it. Later phases reach a listener
// only if its onTouchBegan returned true for that id.
bool EventDispatcher::dispatchOneByOne(EventListenerTouchOneByOne& listener, TouchPhase phase, Touch* touch,
                                       Event& event) {
  bool claimed = false;
  if (phase == TouchPhase::Began) {
    if (listener.onTouchBegan && listener.onTouchBegan(touch, &event)) {
      listener.claimed_.insert(touch->getId());
      claimed = true;
      // Counted per listener: a touch claimed by two listeners that do not swallow adds 2.
      if (!listener.decoration_) ++landedTouches_;
    }
  } else if (listener.claimed_.count(touch->getId())) {
    claimed = true;
    if (phase != TouchPhase::Moved) {
      // The claim ends here even if the listener has no handler for the phase.
      listener.claimed_.erase(touch->getId());
    }
    const auto& handler = phase == TouchPhase::Moved   ? listener.onTouchMoved
                          : phase == TouchPhase::Ended ? listener.onTouchEnded
                                                       : listener.onTouchCancelled;
    if (handler) {
      handler(touch, &event);
    }
  }
  // Read after the handler has run, so a change made inside it already counts for this event.
  return claimed && listener.isSwallowTouches();
}

void EventDispatcher::dispatchAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches) {
  if (touches.empty()) {
    return;
  }
  Event event;
  for (const auto& listener : ordered()) {
    auto* all = dynamic_cast<EventListenerTouchAllAtOnce*>(listener.get());
    if (!all || !isActive(*all)) {
      continue;
    }
    const auto& handler = phase == TouchPhase::Began   ? all->onTouchesBegan
                          : phase == TouchPhase::Moved ? all->onTouchesMoved
                          : phase == TouchPhase::Ended ? all->onTouchesEnded
                                                       : all->onTouchesCancelled;
    if (handler) {
      handler(touches, &event);
      // Each listener with a handler adds the whole group: three touches and two such listeners
      // add 6.
      if (phase == TouchPhase::Began && !all->decoration_) landedTouches_ += touches.size();
    }
    if (event.isStopped()) {
      break;
    }
  }
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches) {
  dispatchTouches(phase, touches, Clock::steady());
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches,
                                      double timestamp) {
  ++dispatching_;
  updateTouches(phase, touches, timestamp);
  const ListenerList& listeners = ordered();
  unswallowed_.clear();
  for (Touch* touch : current_) {
    // Each touch has its own Event, so stopping one touch does not stop the others.
    Event event;
    bool swallowed = false;
    for (const auto& listener : listeners) {
      auto* one = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
      if (!one || !isActive(*one)) {
        continue;
      }
      // A stopped event counts as swallowed: the touch reaches neither the remaining listeners nor
      // the all-at-once ones.
      if (dispatchOneByOne(*one, phase, touch, event) || event.isStopped()) {
        swallowed = true;
        break;
      }
    }
    if (!swallowed) {
      unswallowed_.push_back(touch);
    }
  }
  // This sorts again into the buffer that listeners refers to, so listeners must not be used from
  // here on.
  dispatchAllAtOnce(phase, unswallowed_);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    // Only now, after the last handler has run, may the Touch objects go back to the pool.
    releaseEndedTouches();
  }
  --dispatching_;
  purgeRemoved();
}

}  // namespace engine
