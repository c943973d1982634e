// An image button inside scrolling lists. It tells a tap from the start of a drag by time
// and distance, so that scrolling the list over it never presses it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/EventDispatcher.h"
#include "framework/BaseNode.h"

class NodeCommonScrollButton : public BaseNode {
 public:
  using Callback = std::function<void(engine::Ref* sender)>;

  static NodeCommonScrollButton* createWithParams(std::string imagePath, Callback callback);
  void onEnter() override;
  void update(float dt) override;

  void setEffectEnable(bool enable) { isEffectEnable = enable; }
  void setUnderEnable(bool enable) { isUnderEnable = enable; }
  // Set before the button enters the scene: whether its opacity passes to its children, and
  // its own picture's opacity (children keep theirs).
  void setOpacityCascade(bool cascade) { isOpacityCascade = cascade; }
  void setImageOpacity(uint8_t opacity);
  // The button's own picture; null until it enters the scene.
  engine::Node* getImage() const { return image; }

  // A press moved further than this is a drag; released within kTapFrames it is a tap.
  static constexpr float kMoveSlop = 10;
  static constexpr int kTapFrames = 17;

 private:
  friend class BaseNode;
  NodeCommonScrollButton() = default;
  bool onBegan(engine::Touch* touch);
  void onMoved(engine::Touch* touch);
  void onEnded(engine::Touch* touch);
  void onCancelled();
  bool isInside(engine::Vec2 point) const;

  std::string imagePath;
  Callback callback;
  bool isUnderEnable = true;
  bool isEffectEnable = true;
  bool isOpacityCascade = true;
  uint8_t imageOpacity = 255;
  bool isPressed = false;
  int pressFrames = 0;
  engine::Vec2 touchStartPos;
  engine::Node* image = nullptr;
  std::shared_ptr<engine::EventListenerTouchOneByOne> listener;
};
