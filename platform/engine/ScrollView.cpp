/*
 * Shows a movable inner container through a fixed window and turns drags, jumps and timed scrolls
 * into positions of that container. With y pointing up, a position runs from minPosition(), which
 * shows the top and right ends, to 0, which shows the bottom and left ends. The moves made here go
 * through moveContainerTo, which stamps the time and tells the listener. Touch handlers either
 * move the container directly or, on release, leave a target in autoScroll_ that update() works
 * off frame by frame. update() also advances clock_, on which the throw velocity and the hiding of
 * the bars depend, so both need the scheduling done in onEnter.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"

namespace engine {
namespace {

// Moves within this window before release give the throw's velocity.
constexpr float kVelocityWindowSeconds = 0.1f;

// Fast start, soft landing: at t = 0.5 the result is 1 - 0.5^5 = 0.969, so nearly all of the way
// is covered in half the time.
float quinticEaseOut(float t) { return 1 - std::pow(1 - t, 5.0f); }

}  // namespace

ScrollView* ScrollView::create() { return makeAutoreleased<ScrollView>(); }

ScrollView::ScrollView() {
  container_ = Node::create();
  // The qualified call is needed because this class's own addChild would put the container into
  // itself.
  Node::addChild(container_, 0, Node::INVALID_TAG);
}

void ScrollView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  // Passing the current inner size lets the container grow with the view but not shrink with it:
  // an inner height of 100 stays 100 when the view drops to 50. The container also returns to the
  // top-left.
  setInnerContainerSize(container_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
  container_->setContentSize(inner);
  // Aligns the top edges: a view 100 high with 300 inside gives y = -200. The false flag limits
  // the report to CONTAINER_MOVED.
  moveContainerTo(Vec2(0, view.height - inner.height), false);
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

// The position is taken as given, without the clamping that jumpTo applies.
void ScrollView::setInnerContainerPosition(const Vec2& position) { moveContainerTo(position, false); }

const Vec2& ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { container_->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  container_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  // Content sits in the container, while any other node goes to the base class. The container
  // itself is refused, since the methods here use container_ without a null check.
  if (child && child->getParent() == container_) {
    container_->removeChild(child, cleanup);
  } else if (child != container_) {
    Node::removeChild(child, cleanup);
  }
}

void ScrollView::removeAllChildren() { container_->removeAllChildren(); }

Node* ScrollView::getChildByTag(int tag) const { return container_->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return container_->getChildByName(name); }

// The lower limit of the position; the upper one is 0. A view of 100 over an inner height of 300
// gives -200. Capping at 0 pins an axis with nothing to scroll and keeps the limits in the order
// std::clamp requires.
Vec2 ScrollView::minPosition() const {
  const Size& view = getContentSize();
  const Size& inner = container_->getContentSize();
  return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clamped(Vec2 position) const {
  const Vec2 low = minPosition();
  return Vec2(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

Vec2 ScrollView::alongDirection(Vec2 delta) const {
  switch (direction_) {
    case Direction::VERTICAL: return Vec2(0, delta.y);
    case Direction::HORIZONTAL: return Vec2(delta.x, 0);
    case Direction::BOTH: return delta;
    case Direction::NONE: break;
  }
  return Vec2();
}

void ScrollView::dispatch(EventType type) {
  if (callback_) {
    // The callback may release this view or install another callback, so both the view and the
    // running function are held until it returns.
    const RefPtr<ScrollView> keep(this);
    const Callback callback = callback_;
    callback(this, type);
  }
}

// Reports an edge only on the step that reaches it. With low.y = -200, a move from -190 to -205
// sends SCROLL_TO_TOP, and a further one to -210 sends nothing.
void ScrollView::dispatchEdges(Vec2 before, Vec2 after) {
  const Vec2 low = minPosition();
  if (direction_ != Direction::HORIZONTAL) {
    if (after.y <= low.y && before.y > low.y) dispatch(EventType::SCROLL_TO_TOP);
    if (after.y >= 0 && before.y < 0) dispatch(EventType::SCROLL_TO_BOTTOM);
  }
  if (direction_ != Direction::VERTICAL) {
    if (after.x >= 0 && before.x < 0) dispatch(EventType::SCROLL_TO_LEFT);
    if (after.x <= low.x && before.x > low.x) dispatch(EventType::SCROLL_TO_RIGHT);
  }
}

void ScrollView::moveContainerTo(Vec2 position, bool scrolling) {
  const Vec2 before = container_->getPosition();
  // No change means no events, so a drag pressed against a limit without bounce stays silent.
  if (position == before) return;
  container_->setPosition(position);
  // Set for moves of every kind, so a jump or a resize that shifts the container also brings up an
  // auto-hiding bar.
  lastMoveAt_ = clock_;
  dispatch(EventType::CONTAINER_MOVED);
  if (scrolling) {
    dispatch(EventType::SCROLLING);
    dispatchEdges(before, position);
  }
}

void ScrollView::jumpTo(Vec2 position) {
  // A running auto scroll would otherwise overwrite the new position at the next update.
  stopAutoScroll();
  moveContainerTo(clamped(position), false);
}

void ScrollView::jumpToTop() { jumpTo(Vec2(container_->getPositionX(), minPosition().y)); }
void ScrollView::jumpToBottom() { jumpTo(Vec2(container_->getPositionX(), 0)); }
void ScrollView::jumpToLeft() { jumpTo(Vec2(0, container_->getPositionY())); }
void ScrollView::jumpToRight() { jumpTo(Vec2(minPosition().x, container_->getPositionY())); }

void ScrollView::jumpToPercentVertical(float percent) {
  const float low = minPosition().y;
  // Percent counts down from the top: with low = -200, 25 percent gives -200 + 50 = -150. Values
  // outside 0 to 100 are clamped in jumpTo.
  jumpTo(Vec2(container_->getPositionX(), low - low * percent / 100));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  // Left is x = 0, so no offset is needed: with a limit of -200, 25 percent gives -50.
  jumpTo(Vec2(minPosition().x * percent / 100, container_->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
  const Vec2 low = minPosition();
  jumpTo(Vec2(low.x * percent.x / 100, low.y - low.y * percent.y / 100));
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
  // A zero duration would be a divisor in update(), so the move is done at once and the end is
  // reported before this call returns.
  if (seconds <= 0) {
    jumpTo(target);
    onAutoScrollEnded();
    return;
  }
  // Replaces a scroll already under way, for which no end is reported. The target is used as it
  // stands, so callers clamp it where it could lie outside.
  autoScroll_ = AutoScroll{true, container_->getPosition(), target, seconds, 0, attenuated};
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  startAutoScroll(Vec2(container_->getPositionX(), minPosition().y), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  startAutoScroll(Vec2(container_->getPositionX(), 0), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
  startAutoScroll(Vec2(0, container_->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
  startAutoScroll(Vec2(minPosition().x, container_->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  const float low = minPosition().y;
  startAutoScroll(clamped(Vec2(container_->getPositionX(), low - low * percent / 100)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  startAutoScroll(clamped(Vec2(minPosition().x * percent / 100, container_->getPositionY())), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
  const Vec2 low = minPosition();
  startAutoScroll(clamped(Vec2(low.x * percent.x / 100, low.y - low.y * percent.y / 100)), seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
  const float low = minPosition().y;
  // The inverse of the percent jump: y = -150 with low = -200 gives 50 / 200 * 100 = 25. A
  // container pulled past its bounds gives less than 0 or more than 100, and one with nothing to
  // scroll gives 0.
  return low == 0 ? 0 : (container_->getPositionY() - low) / -low * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
  const float low = minPosition().x;
  return low == 0 ? 0 : container_->getPositionX() / low * 100;
}

// The container stays where it is, and onAutoScrollEnded is not called.
void ScrollView::stopAutoScroll() { autoScroll_.active = false; }

void ScrollView::onEnter() {
  Node::onEnter();
  scheduleUpdate();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  // The callbacks hold a bare this, so onExit has to unregister the listener.
  listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
  // A cancelled touch is released like an ended one, so the container still bounces back or glides
  // on.
  listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void ScrollView::onExit() {
  // With the listener gone no end of touch will arrive, and a touching_ left set would make
  // onTouchBegan refuse later touches. No SCROLLING_ENDED is sent here.
  touching_ = false;
  scrolling_ = false;
  if (listener_) {
    Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
    listener_ = nullptr;
  }
  unscheduleUpdate();
  Node::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
  // The touching_ test limits the view to one finger at a time.
  if (touching_ || !touchEnabled_ || direction_ == Direction::NONE || !isVisibleInTree() ||
      !hitTest(touch->getLocation())) {
    return false;
  }
  // A touch catches a gliding container and holds it in place.
  stopAutoScroll();
  touching_ = true;
  scrolling_ = false;
  recentMoves_.clear();
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  // Both points are converted to view space, in which the container's position is expressed, so
  // the container keeps up with the finger when the view is scaled.
  const Vec2 delta =
      alongDirection(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
  if (!scrolling_) {
    // Measured from the start of the touch and only along the scroll direction. With 3 units per
    // event the totals 3 and 6 return early; at 9 the drag begins, and the container moves by that
    // event's 3 units only.
    const Vec2 total =
        alongDirection(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getStartLocation()));
    if (total.length() < kDragThreshold) return;
    scrolling_ = true;
    dispatch(EventType::SCROLLING_BEGAN);
  }
  // Keeps the finger's own movement, before clamping or resistance, so the throw follows the
  // finger.
  recentMoves_.push_back({clock_, delta});
  const Vec2 position = container_->getPosition();
  Vec2 next = position + delta;
  if (!bounce_) {
    next = clamped(next);
  } else if (clamped(next) != next) {
    // The whole step is damped once its full length would end outside: from y = -4 a delta of 10
    // would reach 6, so the container moves by 5 to y = 1.
    next = position + delta * kOutOfBoundsResistance;
  }
  moveContainerTo(next, true);
}

// Average speed over the latest moves. Two moves of 10 units at 1.00 and 1.05 seconds, released at
// 1.05, give 20 / 0.05 = 400 units per second. A finger that rested longer than the window gives
// zero.
Vec2 ScrollView::releaseVelocity() const {
  Vec2 sum;
  float first = clock_;
  for (const Move& move : recentMoves_) {
    if (clock_ - move.at > kVelocityWindowSeconds) continue;
    sum += move.delta;
    first = std::min(first, move.at);
  }
  // Moves within one frame share the same clock_, so the span could be 0; one frame interval is
  // the least allowed.
  const float span = std::max(clock_ - first, static_cast<float>(Director::getInstance()->getAnimationInterval()));
  return sum * (1 / span);
}

void ScrollView::onTouchEnded() {
  if (!touching_) return;
  touching_ = false;
  // A touch that never passed the drag threshold ends here, with no event and no release.
  if (!scrolling_) return;
  scrolling_ = false;
  dispatch(EventType::SCROLLING_ENDED);
  handleRelease(releaseVelocity());
}

// Outside the bounds the velocity is ignored and the container springs back to the nearest valid
// position; past a corner, two bounce events are sent. Inside, the throw sets a clamped target:
// from y = -150 at 400 units per second it is -150 + 400 * 0.35 = -10.
void ScrollView::handleRelease(Vec2 velocity) {
  const Vec2 position = container_->getPosition();
  const Vec2 inside = clamped(position);
  if (inside != position) {
    const Vec2 low = minPosition();
    if (position.y < low.y) dispatch(EventType::BOUNCE_TOP);
    if (position.y > 0) dispatch(EventType::BOUNCE_BOTTOM);
    if (position.x > 0) dispatch(EventType::BOUNCE_LEFT);
    if (position.x < low.x) dispatch(EventType::BOUNCE_RIGHT);
    startAutoScroll(inside, kBounceBackSeconds, true);
    return;
  }
  if (inertia_ && velocity.length() > 0) {
    startAutoScroll(clamped(position + velocity * kInertiaFactor), kInertiaSeconds, true);
  }
}

void ScrollView::update(float dt) {
  // Runs even without an auto scroll, because drags and bar hiding are timed by it.
  clock_ += dt;
  if (!autoScroll_.active) return;
  autoScroll_.elapsed += dt;
  // Capped at 1 so that a long last frame does not overshoot the target.
  const float t = std::min(1.0f, autoScroll_.elapsed / autoScroll_.duration);
  const float progress = autoScroll_.attenuated ? quinticEaseOut(t) : t;
  moveContainerTo(autoScroll_.start + (autoScroll_.target - autoScroll_.start) * progress, true);
  if (t >= 1) {
    // Cleared before the end is reported, so a scroll started by the listener is not switched off
    // again.
    autoScroll_.active = false;
    onAutoScrollEnded();
  }
}

bool ScrollView::scrollBarShown() const {
  if (!scrollBar_) return false;
  if (!barAutoHide_) return true;
  // A lastMoveAt_ of -1 marks a container that has not moved yet.
  return touching_ || autoScroll_.active || (lastMoveAt_ >= 0 && clock_ - lastMoveAt_ < kScrollBarAutoHideSeconds);
}

Rect ScrollView::getVerticalScrollBarRect() const {
  const Size& view = getContentSize();
  const Size& inner = container_->getContentSize();
  if (!scrollBarShown() || direction_ == Direction::HORIZONTAL || inner.height <= view.height) return {};
  const float track = view.height - 2 * barCorner_.y;
  // The bar's share of the track equals the visible share of the content, but is at least twice
  // its width. View 100, inner 400 and corner 10 give a track of 80 and a length of 20; at 50
  // percent the top is 90 - 0.5 * 60 = 60.
  const float length = std::max(barWidth_ * 2, track * view.height / inner.height);
  const float top = view.height - barCorner_.y - getScrolledPercentVertical() / 100 * (track - length);
  // The corner offset is measured to the middle of the bar's thickness, hence the half width.
  return Rect(view.width - barCorner_.x - barWidth_ / 2, top - length, barWidth_, length);
}

Rect ScrollView::getHorizontalScrollBarRect() const {
  const Size& view = getContentSize();
  const Size& inner = container_->getContentSize();
  if (!scrollBarShown() || direction_ == Direction::VERTICAL || inner.width <= view.width) return {};
  const float track = view.width - 2 * barCorner_.x;
  const float length = std::max(barWidth_ * 2, track * view.width / inner.width);
  const float left = barCorner_.x + getScrolledPercentHorizontal() / 100 * (track - length);
  return Rect(left, barCorner_.y - barWidth_ / 2, length, barWidth_);
}

void ScrollView::drawScrollBars(Renderer& renderer, const AffineTransform& toWorld) const {
  // Scales the bar's opacity by the view's: 100 at a displayed opacity of 128 gives 50.
  const Color4B color{barColor_.r, barColor_.g, barColor_.b,
                      static_cast<uint8_t>(barOpacity_ * getDisplayedOpacity() / 255)};
  for (const Rect& bar : {getVerticalScrollBarRect(), getHorizontalScrollBarRect()}) {
    if (bar.size.width <= 0) continue;
    const AffineTransform at = toWorld.concat(AffineTransform{1, 0, 0, 1, bar.origin.x, bar.origin.y});
    renderer.drawSolidRect(at, bar.size, color);
  }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!isVisible()) return;
  const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
  const Size& view = getContentSize();
  if (clipping_) renderer.pushClipRect(toWorld.applyToRect(Rect(0, 0, view.width, view.height)));
  Node::visit(renderer, parentToWorld);
  if (clipping_) renderer.popClipRect();
  // Drawn after the children and outside the clip, so the bars lie on top of the content.
  drawScrollBars(renderer, toWorld);
}

}  // namespace engine
