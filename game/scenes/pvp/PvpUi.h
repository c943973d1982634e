// The parts the PvP panels are built of: the panel's touch-swallowing layer, server pictures,
// picture buttons and labels of the common font in a box.
#pragma once

#include <functional>

#include <string>

#include "core/Variant.h"
#include "engine/Label.h"
#include "framework/Ui.h"

class BaseNode;

namespace pvpui {

// A full-screen layer (colour as given) that takes every touch the panel's buttons leave; it
// becomes the panel's panelLayer.
engine::Node* panelLayer(BaseNode& panel, const engine::Color4B& color = {0, 0, 0, 0});
// The same layer for a panel that is tapped on as a whole (a result panel moving on): the
// touches its buttons leave go to onTouch.
engine::Node* tappedPanelLayer(BaseNode& panel, std::function<void()> onTouch);
engine::Node* picture(const std::string& image);
// The card a member row shows ("upcid", "upcst"), framed, centred on its place.
engine::Node* memberCard(const FieldMap& row, float size);
engine::Node* button(const std::string& image, ui::TapCallback onTap, int tag = engine::Node::INVALID_TAG);
engine::Label* label(const std::string& text, int size, const std::string& colour, engine::TextHAlignment align,
                     const engine::Size& box);
// White text with a dark outline, as on the member boxes and room plates.
engine::Label* outlinedLabel(const std::string& text, int size, const std::string& outline, engine::TextHAlignment align,
                             const engine::Size& box);
engine::Node* placed(engine::Node* parent, engine::Node* node, const engine::Vec2& at, int z = 0);
// The private room's plate: its first line (the room's name) and its number, each white with
// a black outline from the top of a 600 × 60 box whose lower-left corner is given.
struct RoomLines {
  int size;
  engine::Vec2 firstAt;
  engine::Vec2 numberAt;
};
void addRoomLines(engine::Node* plate, const RoomLines& lines, const std::string& first, const std::string& number);
// The lines of the small plate the song choice and the result show.
inline constexpr RoomLines kMiniPlateLines{15, {92, -6}, {103, -36}};

}  // namespace pvpui
