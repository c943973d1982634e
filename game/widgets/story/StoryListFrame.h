// The frame every story list panel shares: a transparent layer of the visible size, the
// header and the back button sliding with the left list, a vertical list window sliding
// with the right list, and two tap shields just above and below that window, so that rows
// scrolled out of it cannot be pressed.
#pragma once

#include <functional>
#include <string>

#include "engine/Types.h"

namespace engine {
class Label;
class Node;
class Ref;
class ScrollView;
}
class BaseNode;

namespace storylist {

inline constexpr int kHeaderZ = 3;
inline constexpr int kListZ = 1;
inline constexpr float kHeaderShiftX = 308;
inline constexpr float kBackShiftX = 488;
inline constexpr float kTopRowLift = 270;
inline constexpr float kShieldHeight = 800;
inline constexpr const char* kBackImage = "image/system/btn_back.png";
inline constexpr const char* kFallbackListButton = "image/story/btn_event1.png";
// DataUser::storyListScrollPercent (and cardListScrollPercent) when no position is kept.
inline constexpr float kNoScrollPosition = -999;

// The layer that holds everything of the panel (its panelLayer).
engine::Node* addLayer(BaseNode& panel);
void addHeader(BaseNode& panel, const std::string& image, float shiftX = kHeaderShiftX);
void addBackButton(BaseNode& panel, std::function<void()> onBack);
// The same, told which button was tapped (for its tap feedback).
void addBackButton(BaseNode& panel, std::function<void(engine::Ref*)> onBack);
// The story points: their picture from x at h/2 + 214 and the number beside it, sliding with
// the right list; returns the number's label.
engine::Label* addStoryPoints(BaseNode& panel, float pictureX);
// The caption the story-point label carries once it is refreshed.
std::string storyPointText();
// A list window of the size at the point (its lower left corner) over the container.
engine::ScrollView* addList(BaseNode& panel, engine::Node* container, const engine::Size& window,
                            const engine::Vec2& at);
// Returns the upper and lower shields (menus), for panels that rebuild them by tag.
std::pair<engine::Node*, engine::Node*> addTapShields(BaseNode& panel, const engine::Vec2& windowAt, float windowHeight);
// The list window keeps DataUser::storyListScrollPercent as it scrolls: 1 at the top, 0 at
// the bottom.
void rememberScroll(engine::ScrollView* view);
// Scrolls to the kept position; false (nothing moved) when none is kept.
bool restoreScroll(engine::ScrollView* view);
// The kept position of a point of the container that should stand at the window's top edge.
float scrollPositionOf(const engine::ScrollView* view, float offset);
// A container of count buttons in a column as wide as the width, row i in the slot slotOf(i)
// from the top, tagged i; at least minHeight high.
engine::Node* buttonColumn(int count, float width, float pitch, float minHeight, const std::function<int(int)>& slotOf,
                           const std::function<std::string(int)>& pictureOf,
                           const std::function<void(engine::Ref*)>& onTap);
// The picture (downloaded copy first) on the parent at the point.
engine::Node* addPicture(engine::Node* parent, const std::string& image, const engine::Vec2& at, int z = 0);
// An image button (downloaded copy first) on the parent at the point.
engine::Node* addButton(engine::Node* parent, const std::string& image, const engine::Vec2& at,
                        std::function<void(engine::Ref*)> onTap, int z = 0, int tag = -1);
// The downloaded or packaged picture, or the fallback when the picture is nowhere.
std::string pictureOr(const std::string& relative, const std::string& fallback = kFallbackListButton);
// A tap that slides the panel out with the name (ignored while it is busy).
void slideOut(BaseNode& panel, const char* name, const char* sound, engine::Ref* sender);
// True (and logged) while the panel slides or waits: its buttons take no tap then.
bool isBusy(const BaseNode& panel);

}  // namespace storylist
