// The frame the item list and the coin exchange share: the backgrounds, the header and back
// button sliding left, the switch button, the frame and a two-column list window sliding
// right, tap shields above and below the window, and the list's remembered scroll position
// (DataUser::menuListScrollPercent: 1 the top, 0 the bottom, -999 none).
#pragma once

#include <string>

#include "engine/Label.h"
#include "framework/Ui.h"

namespace engine {
class ScrollView;
}
class BaseNode;

namespace itemframe {

inline constexpr float kNoScrollPosition = -999;

struct Layout {
  const char* header;
  const char* switchImage;
  // The panel slides out with this event when its switch button is tapped.
  const char* switchEvent;
  const char* frame;
  float frameDrop;
  float windowHeight;
  float windowDrop;
};

// Lays the frame on the panel; the window holds a container for rows rows, at least
// windowHeight high, and stands where the remembered position says.
engine::ScrollView* build(BaseNode& panel, const Layout& layout, int rows, ui::TapCallback onBack);
// The centre of row i in a container of that height: two columns, 139 apart in lines.
engine::Vec2 rowCentre(int i, float containerHeight);
// A label placed by its lower left corner on a row.
engine::Label* rowLabel(int size, const engine::Size& box, engine::TextHAlignment align, const char* color,
                        const engine::Vec2& at, const std::string& text);
// The row frame (tag i + 100) at its place in the container.
engine::Node* addRowFrame(engine::Node* container, const std::string& image, int i);

}  // namespace itemframe
