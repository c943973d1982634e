// The parts the stamina and item-use popups share: the dimmed frame with the popup picture
// at the centre, the before-and-after numbers on it and the no and yes pair below it.
#pragma once

#include <functional>
#include <string>

#include "core/Variant.h"
#include "engine/Node.h"
#include "framework/PopupFrame.h"

class Base;

namespace usepopup {

inline constexpr uint8_t kDimAlpha = 178;
inline constexpr float kButtonDrop = 170;
// The item popups stand taller: their buttons sit lower.
inline constexpr float kItemButtonDrop = 220;
inline constexpr const char* kInk = "363636";
inline constexpr int kJewelPrice = 5;
inline constexpr int kStaminaSystem = 2;
// The counted items these popups use, as item triples take their type.
inline constexpr int kItemType = 1;

struct Opened {
  popup::Frame frame;
  engine::Node* picture = nullptr;
};

// Sets the general-popup flag and opens the popup under the tag with its picture centred;
// nothing (an empty result) while another popup holds the flag.
Opened open(Base& scene, int tag, const std::string& picture);
// Removes the popup of the tag and clears the general-popup flag.
void close(Base& scene, int tag);
// A number centred in a 100 x 30 box at the point of the picture.
void addNumber(engine::Node* picture, int value, const engine::Vec2& at, const char* color);
// The no and yes buttons, 100 left and right of the centre, drop below it.
void addNoYes(Base& scene, const popup::Frame& frame, float drop, std::function<void()> onNo, std::function<void()> onYes);
// The item's picture and its name as the heading, at the top of the popup's picture.
void addItemHeading(engine::Node* picture, int itemId);
// The item's count held, 0 without a row.
int heldCount(int itemId);
// Free and paid jewels together.
int jewelsHeld();
// The jewel price as an item triple paid (free jewels first).
FieldMap jewelPrice();

}  // namespace usepopup
