// ScrollView: a window (its content size) onto a larger inner container. Children added
// to the view go into the container. A drag moves the container along the view's
// direction, with inertia after release; without bounce the container never leaves its
// bounds, with bounce it may be pulled past them and springs back. Percent positions run
// from 0 at the top (or left) to 100 at the bottom (or right).
#pragma once

#include <functional>
#include <memory>

#include "engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class ScrollView : public Node {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  enum class EventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLL_TO_LEFT,
    SCROLL_TO_RIGHT,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    BOUNCE_LEFT,
    BOUNCE_RIGHT,
    CONTAINER_MOVED,
    SCROLLING_BEGAN,
    SCROLLING_ENDED,
    AUTOSCROLL_ENDED
  };
  using Callback = std::function<void(Ref*, EventType)>;

  static constexpr float kDefaultScrollBarWidth = 6;
  static constexpr Vec2 kDefaultScrollBarCorner{10, 10};
  static constexpr Color3B kDefaultScrollBarColor{52, 65, 87};
  static constexpr uint8_t kDefaultScrollBarOpacity = 100;
  static constexpr float kScrollBarAutoHideSeconds = 0.2f;
  // A drag shorter than this does not start scrolling (design units).
  static constexpr float kDragThreshold = 7;
  static constexpr float kBounceBackSeconds = 0.3f;
  static constexpr float kInertiaSeconds = 0.8f;
  static constexpr float kInertiaFactor = 0.35f;
  static constexpr float kOutOfBoundsResistance = 0.5f;

  static ScrollView* create();

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }

  // The view's size; the container grows to at least this.
  void setContentSize(const Size& size) override;
  Node* getInnerContainer() const { return container_; }
  // At least the view's size; keeps the container's top-left at the view's top-left.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  using Node::addChild;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;
  Node* getChildByTag(int tag) const override;
  Node* getChildByName(const std::string& name) const override;
  using Node::getChildByTag;

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void jumpToPercentBothDirection(const Vec2& percent);
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToLeft(float seconds, bool attenuated);
  void scrollToRight(float seconds, bool attenuated);
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;
  bool isAutoScrolling() const { return autoScroll_.active; }
  bool isScrolling() const { return scrolling_; }
  void stopAutoScroll();

  void addEventListener(const Callback& callback) { callback_ = callback; }

  void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
  bool isScrollBarEnabled() const { return scrollBar_; }
  void setScrollBarColor(const Color3B& color) { barColor_ = color; }
  const Color3B& getScrollBarColor() const { return barColor_; }
  void setScrollBarOpacity(uint8_t opacity) { barOpacity_ = opacity; }
  uint8_t getScrollBarOpacity() const { return barOpacity_; }
  void setScrollBarWidth(float width) { barWidth_ = width; }
  float getScrollBarWidth() const { return barWidth_; }
  // Distance of the bars from the view's right and bottom edges.
  void setScrollBarPositionFromCorner(const Vec2& offset) { barCorner_ = offset; }
  const Vec2& getScrollBarPositionFromCorner() const { return barCorner_; }
  void setScrollBarAutoHideEnabled(bool enabled) { barAutoHide_ = enabled; }
  bool isScrollBarAutoHideEnabled() const { return barAutoHide_; }
  // The vertical bar's rectangle in view space, for drawing; empty when not shown.
  Rect getVerticalScrollBarRect() const;
  Rect getHorizontalScrollBarRect() const;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 public:
  ScrollView();

 protected:
  // After a drag: bounce back when out of bounds, else glide on with the throw.
  virtual void handleRelease(Vec2 velocity);
  virtual void onAutoScrollEnded() { dispatch(EventType::AUTOSCROLL_ENDED); }
  void startAutoScroll(Vec2 target, float seconds, bool attenuated);
  Vec2 clamped(Vec2 position) const;
  void dispatch(EventType type);

 private:
  struct AutoScroll {
    bool active = false;
    Vec2 start;
    Vec2 target;
    float duration = 0;
    float elapsed = 0;
    bool attenuated = false;
  };

  Vec2 minPosition() const;
  Vec2 alongDirection(Vec2 delta) const;
  void moveContainerTo(Vec2 position, bool scrolling);
  void jumpTo(Vec2 position);
  void dispatchEdges(Vec2 before, Vec2 after);
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded();
  Vec2 releaseVelocity() const;
  void drawScrollBars(Renderer& renderer, const AffineTransform& toWorld) const;
  bool scrollBarShown() const;

  Node* container_ = nullptr;
  Direction direction_ = Direction::VERTICAL;
  bool bounce_ = false;
  bool inertia_ = true;
  bool touchEnabled_ = true;
  bool clipping_ = true;
  Callback callback_;
  std::shared_ptr<EventListenerTouchOneByOne> listener_;

  bool touching_ = false;
  bool scrolling_ = false;
  float clock_ = 0;
  float lastMoveAt_ = -1;
  struct Move {
    float at;
    Vec2 delta;
  };
  std::vector<Move> recentMoves_;
  AutoScroll autoScroll_;

  bool scrollBar_ = true;
  Color3B barColor_ = kDefaultScrollBarColor;
  uint8_t barOpacity_ = kDefaultScrollBarOpacity;
  float barWidth_ = kDefaultScrollBarWidth;
  Vec2 barCorner_ = kDefaultScrollBarCorner;
  bool barAutoHide_ = true;
};

}  // namespace engine
