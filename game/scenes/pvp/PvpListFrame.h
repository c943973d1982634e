// The frame the PvP event's ranking and reward lists share: the event's background, the
// header and back button sliding in from the left, and the list layer from the right; and
// their vertical scroll views.
#pragma once

#include <string>

#include "framework/Ui.h"

class BaseNode;

namespace engine {
class ScrollView;
}

namespace pvpui {

// Builds the frame on the panel and returns the list layer.
engine::Node* listFrame(BaseNode& panel, const std::string& header, ui::TapCallback onBack);
// A vertical view of the size without bounce, white bar always shown, holding content of the
// height, its bottom-left corner at `at`.
engine::ScrollView* listView(engine::Node* parent, const engine::Size& size, float contentHeight, const engine::Vec2& at);

}  // namespace pvpui
