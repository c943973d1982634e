// The frame that every popup of a screen shares: a dimming layer over the visible size on
// the screen's layer under the popup's tag, a touch barrier that keeps every touch the
// popup's own buttons do not take, and a content layer that scales in.
#pragma once

#include <functional>
#include <string>

#include "engine/Scene.h"

namespace popup {

inline constexpr engine::Color4B kDimColor{30, 30, 30, 170};
// The standard button row sits this far below the screen's centre.
inline constexpr float kButtonRowDrop = 170;
inline constexpr float kButtonSpread = 100;

struct Frame {
  engine::LayerColor* dim = nullptr;
  engine::Layer* content = nullptr;
};

// Lays the dimming layer (z 999999999, the tag) with its barrier and an empty content layer.
Frame open(engine::Node* scene, int tag, const engine::Color4B& color = kDimColor);
// The same, but nothing is laid and an empty frame returned while a layer of that tag is
// already on the scene: one close then always removes the popup.
Frame openOnce(engine::Node* scene, int tag, const engine::Color4B& color = kDimColor);
// Blocks every touch that reaches the layer (nodes drawn above it still get theirs first),
// writing the log line for each when one is given.
void addTouchBarrier(engine::Node* layer, const char* logLine = nullptr);
inline constexpr const char* kBarrierLogLine = "下を触らせない！！！";
// The content layer grows from nothing to full size.
void scaleIn(engine::Node* content);
// A one-item image button (z 5, tag 200) on the content layer at the point.
engine::Node* addButton(engine::Node* content, const std::string& image, const engine::Vec2& position,
                        std::function<void()> onTap);
// The centre of button i of a row of count buttons at height y, spread evenly about the
// centre, 2 * spread apart.
engine::Vec2 rowPosition(const engine::Size& visibleSize, int index, int count, float y, float spread = kButtonSpread);

}  // namespace popup
