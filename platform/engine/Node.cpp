/*
 * Keeps the scene tree: ownership of children, life cycle, transforms, cascaded opacity and
 * colour, and the drawing walk. Adding a child to a running node enters it at once, and removing
 * it runs the exit hooks before the parent lets go. Changes of order only mark the list dirty; it
 * is sorted when getChildren or visit next needs it. Actions and schedules live in the director's
 * managers with the node as their target, so cleanup and the destructor must take them out there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// Shares the key space of the node's other schedules: unschedule with this key stops update too.
constexpr const char* kUpdateKey = "__update";

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

Scheduler& scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager& actions() { return Director::getInstance()->getActionManager(); }

// The cast back from void* is valid only for a pointer that was handed over as a Node*, as this is
// below.
bool nodeIsRunning(const void* target) { return static_cast<const Node*>(target)->isRunning(); }

}  // namespace

// A plain counter without locking, so nodes are added and reordered from one thread. The first
// number is 1.
unsigned Node::nextArrivalOrder() {
  static unsigned counter = 0;
  return ++counter;
}

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
  for (Node* child : children_) {
    // Someone else may still retain the child, so its parent pointer is cleared before this node
    // is gone.
    child->parent_ = nullptr;
    child->release();
  }
  // Null when the node outlives the director; there is then nothing to unregister from.
  Director* director = Director::getInstanceIfAlive();
  if (director) {
    director->getActionManager().removeAllActionsFromTarget(this);
    director->getScheduler().unscheduleAllForTarget(this);
    director->getEventDispatcher().removeEventListenersForTarget(this);
  }
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// The short overloads fill in the child's present z-order and tag and end in the tag overload,
// which refuses null.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  // A child that has a parent is ignored, not moved: remove it from the old parent first.
  if (!child || child->parent_ || child == this) {
    return;
  }
  child->tag_ = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child || child->parent_ || child == this) {
    return;
  }
  // The tag stays as it was, just as the tag overload leaves the name alone.
  child->name_ = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->arrivalOrder_ = nextArrivalOrder();
  children_.push_back(child);
  childrenDirty_ = true;
  // Displayed values are set before onEnter, so the hooks already see them. 255 and white are the
  // neutral values passed when the parent does not cascade.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
  // A running parent will not pass its own onEnter down again, so the newcomer gets both steps
  // here. Under a parent that is not running, it waits for the parent's onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::detachChild(Node* child, bool cleanup) {
  // The hooks and cleanup run while parent_ is still set; release comes last because it may delete
  // the child. Without cleanup, its actions and schedules stay registered for a later addChild.
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) {
    child->cleanup();
  }
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  const auto found = std::find(children_.begin(), children_.end(), child);
  if (found == children_.end()) {
    return;
  }
  // Erased before the hooks run, since they may change the list and invalidate the iterator. The
  // reference taken in insertChild keeps the child alive until detachChild releases it.
  children_.erase(found);
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) {
    removeChild(child, cleanup);
  }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> removed;
  // The hooks see an empty list: a child they add lands in the new list and stays, and one they
  // try to remove again is not found, so it is not released twice.
  removed.swap(children_);
  for (Node* child : removed) {
    detachChild(child, cleanup);
  }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) {
    // This may delete the node itself, so nothing may touch it after the call.
    parent_->removeChild(this, cleanup);
  }
}

Node* Node::getChildByTag(int tag) const {
  // Searches direct children in the list's present order, without sorting; among equal tags the
  // first one wins.
  for (Node* child : children_) {
    if (child->tag_ == tag) {
      return child;
    }
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) {
      return child;
    }
  }
  return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
  // The reference is to the live list. Code that may add or remove children while looping must
  // copy it first, as onEnter does.
  sortChildrenIfNeeded();
  return children_;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) {
    return;
  }
  // std::sort does not keep equal elements in order, so the arrival number decides between equal
  // z-orders. Given (z 0, arrival 5), (z -1, arrival 9) and (z 0, arrival 3), the arrivals come
  // out as 9, 3, 5.
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) {
      return a->localZOrder_ < b->localZOrder_;
    }
    return a->arrivalOrder_ < b->arrivalOrder_;
  });
  childrenDirty_ = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) {
    return;
  }
  child->localZOrder_ = localZOrder;
  // A fresh number puts the child after its siblings of the same z-order, even when z did not
  // change.
  child->arrivalOrder_ = nextArrivalOrder();
  childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  // Goes through the parent so that its list is marked for sorting.
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 anchorInPoints(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
  // When the anchor is ignored, position_ names the content's lower left corner. For a 100 x 40
  // node with anchor (0.5, 0.5) at (10, 10), origin is (60, 30) and the unrotated corner lies at
  // (10, 10); otherwise it lies at (-40, -10).
  const Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchorInPoints : position_;
  // Clockwise rotation in a y-up space.
  const float cosR = std::cos(-radians(rotation_));
  const float sinR = std::sin(-radians(rotation_));
  const float tanX = std::tan(radians(skewX_));
  const float tanY = std::tan(radians(skewY_));
  const AffineTransform rotateScale{cosR * scaleX_, sinR * scaleX_, -sinR * scaleY_, cosR * scaleY_, 0, 0};
  const AffineTransform skew{1, tanY, tanX, 1, 0, 0};
  AffineTransform t = rotateScale.concat(skew);
  // Moving by the transformed anchor puts the anchor exactly on origin, so scale, rotation and
  // skew all act around it.
  const Vec2 shifted = t.apply(Vec2(-anchorInPoints.x, -anchorInPoints.y));
  t.tx = origin.x + shifted.x;
  t.ty = origin.y + shifted.y;
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) {
    // The ancestor stands on the left so that the child's transform applies first; swapping the
    // two breaks nested rotation and scale.
    t = p->getNodeToParentTransform().concat(t);
  }
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
  return getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hitTest(const Vec2& worldPoint) const {
  // The point is brought into node space, so a rotated node is tested by its true shape and not by
  // its bounding box. Visibility and children play no part.
  const Vec2 local = convertToNodeSpace(worldPoint);
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  const uint8_t parentOpacity =
      parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : static_cast<uint8_t>(255);
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // Integer arithmetic, rounded down: 128 under a parent of 128 gives 16384 / 255 = 64, while a
  // parent of 255 changes nothing.
  displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  onDisplayedOpacityChanged();
  // Children are updated even without cascading: passing 255 returns them to their own opacity
  // when it is switched off. The loop walks the live list, so a child's hook must not add or
  // remove its siblings.
  const uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : static_cast<uint8_t>(255);
  for (Node* child : children_) {
    child->updateDisplayedOpacity(passed);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadeOpacity_ = enabled;
  // Sets the same value again, only to recompute the subtree under the new rule.
  setOpacity(opacity_);
}

void Node::setColor(const Color3B& color) {
  color_ = color;
  updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Each channel is scaled on its own: 200 under 128 gives 25600 / 255 = 100.
  displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                     static_cast<uint8_t>(color_.g * parentColor.g / 255),
                     static_cast<uint8_t>(color_.b * parentColor.b / 255)};
  onDisplayedColorChanged();
  const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
  for (Node* child : children_) {
    child->updateDisplayedColor(passed);
  }
}

void Node::setCascadeColorEnabled(bool enabled) {
  cascadeColor_ = enabled;
  setColor(color_);
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) {
      return false;
    }
  }
  return true;
}

void Node::onEnter() {
  // Set before the children enter: a child added by one of their hooks is missing from the copy,
  // and insertChild enters it because the node already runs.
  running_ = true;
  // Copy: a child's onEnter may change the list.
  const std::vector<Node*> children = getChildren();
  for (Node* child : children) {
    child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  const std::vector<Node*> children = getChildren();
  for (Node* child : children) {
    child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  const std::vector<Node*> children = getChildren();
  for (Node* child : children) {
    child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  // Cleared first, so that a child added by an exit hook is not entered.
  running_ = false;
  const std::vector<Node*> children = getChildren();
  for (Node* child : children) {
    child->onExit();
  }
}

void Node::cleanup() {
  // Event listeners are left alone here; the destructor removes them.
  stopAllActions();
  unscheduleAllCallbacks();
  for (Node* child : children_) {
    child->cleanup();
  }
}

Action* Node::runAction(Action* action) {
  actions().addAction(action, this);
  return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::scheduleUpdate() {
  // The callback holds a plain pointer to the node, which is why it must be unscheduled before the
  // node is gone.
  scheduler().schedule([this](float dt) { update(dt); }, this, 0, Scheduler::REPEAT_FOREVER, 0, kUpdateKey,
                       nodeIsRunning);
}

void Node::unscheduleUpdate() { scheduler().unschedule(kUpdateKey, this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler().schedule(std::move(callback), this, interval, repeat, delay, key, nodeIsRunning);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  // Repeat 0 means no further calls; the delay, not the interval, carries the waiting time.
  schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Skips the whole subtree, whatever the children's own flags say.
  if (!visible_) {
    return;
  }
  const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
  // The split below relies on sorted children: with z-orders -1, 0 and 2, the first is drawn
  // behind this node's own content and the others in front.
  sortChildrenIfNeeded();
  size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, toWorld);
  }
  draw(renderer, toWorld);
  for (; i < children_.size(); ++i) {
    children_[i]->visit(renderer, toWorld);
  }
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
