// Node: the element of the scene tree. A node owns (retains) its children; every other
// pointer to a node is a plain reference. Children are kept sorted by local z-order,
// equal z-orders in the order they were added.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  ~Node() override;

  // Tree
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  // Virtual so that containers which hold their children in an inner node can answer.
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(const std::string& name) const;
  template <typename T>
  T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
  // Children in drawing order (z, then arrival).
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  void reorderChild(Node* child, int localZOrder);

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }

  // Geometry
  virtual void setPosition(const Vec2& position) { position_ = position; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
  virtual void setContentSize(const Size& size) { contentSize_ = size; }
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float scale) { scaleX_ = scaleY_ = scale; }
  void setScale(float scaleX, float scaleY) { scaleX_ = scaleX; scaleY_ = scaleY; }
  void setScaleX(float scale) { scaleX_ = scale; }
  void setScaleY(float scale) { scaleY_ = scale; }
  // The uniform scale; scale X when the two differ.
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  void setSkewX(float degrees) { skewX_ = degrees; }
  void setSkewY(float degrees) { skewY_ = degrees; }
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }

  // From this node's space to its parent's.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;
  // The content rectangle in world space (axis-aligned around a rotated node).
  Rect getWorldBoundingBox() const;
  // True when the world point falls inside the (possibly rotated) content rectangle.
  bool hitTest(const Vec2& worldPoint) const;

  // Appearance
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  // Recomputes displayed opacity/colour from the parent's (called on changes).
  void updateDisplayedOpacity(uint8_t parentOpacity);
  void updateDisplayedColor(const Color3B& parentColor);
  // True when this node and every ancestor is visible.
  bool isVisibleInTree() const;

  // Life cycle
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and schedules of this node and its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Actions
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Schedules: they only run while the node is running.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // Drawing: the backend's renderer walks the tree through visit.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  // Free use by callers (the game stores ids here).
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // A running counter for arrival order, shared by all nodes.
  static unsigned nextArrivalOrder();

 public:
  Node();

 protected:
  void sortChildrenIfNeeded() const;
  virtual void onDisplayedOpacityChanged() {}
  virtual void onDisplayedColorChanged() {}

 private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenDirty_ = false;
  int tag_ = INVALID_TAG;
  std::string name_;
  int localZOrder_ = 0;
  unsigned arrivalOrder_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  bool ignoreAnchorPointForPosition_ = false;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  float skewX_ = 0;
  float skewY_ = 0;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;
  Color3B displayedColor_;
  bool cascadeColor_ = false;

  bool running_ = false;
  void* userData_ = nullptr;
};

}  // namespace engine
