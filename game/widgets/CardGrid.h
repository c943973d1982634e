// What the sideways card grids share (the album, the memorial stories): a 939 x 511 window
// scrolling sideways with tap shields at its sides, the slider under it, the page arrows, and
// the two-page sort-and-filter popup with its decide and close buttons.
#pragma once

#include <functional>

#include "engine/Types.h"

namespace engine {
class Node;
class Ref;
class ScrollView;
}
class BaseNode;
class NodeCommonSlider;

namespace cardgrid {

inline constexpr engine::Size kWindow{939, 511};
inline constexpr int kSortPopupTag = 99999979;
// From the screen's middle: the header, the board under the window, the sort button and the
// count beside it on the top row.
inline constexpr float kHeaderShiftX = 328;
inline constexpr float kBoardDrop = 40;
inline constexpr engine::Vec2 kSortButtonAt{312, 276};
inline constexpr engine::Vec2 kCountAt{452, 276.5f};

// The slider under the window, on the panel's layer, sliding in from the right; it reports
// "onSlide" to the panel.
NodeCommonSlider* addSlider(BaseNode& panel);
// The window, its lower left corner 280 below the middle, telling onScroll of each move.
engine::ScrollView* addWindow(BaseNode& panel, std::function<void()> onScroll);
// The left and right arrows; each tells onPage its direction (-1, 1).
void addArrows(BaseNode& panel, const std::function<void(engine::Ref*, int)>& onPage);
// The horizontal percentage a page arrow scrolls to from the offset, a page being the
// window's width (any sideways window); negative when the grid is no wider than its window.
float pageTarget(const engine::ScrollView* view, float offset, int direction);
// Scrolls the window a page in the direction.
void turnPage(engine::ScrollView* view, float offset, int direction);

struct SortPopup {
  engine::Node* sortPage = nullptr;
  engine::Node* filterPage = nullptr;
};
// The popup over the panel (tag kSortPopupTag): the sort page shown, the filter page hidden,
// the tabs between them, and the decide and close buttons with their sounds.
SortPopup openSortPopup(BaseNode& panel, std::function<void()> onDecide, std::function<void()> onClose);
// A see-through layer over the filter page while its girl list hangs open.
engine::Node* addListShield(BaseNode& panel, engine::Node* page);

}  // namespace cardgrid
