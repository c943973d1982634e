// The engine widgets the framework builds with, behind a few calls: sprites, one-item
// image menus, labels in the game's looks and a self-removing particle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class ScrollView;
}

namespace ui {

using TapCallback = std::function<void(engine::Ref* sender)>;

inline constexpr float kPopupBodyHeight = 150;

engine::Node* sprite(const std::string& path);
void setSpriteImage(engine::Node* sprite, const std::string& path);
// Shows only that rectangle of the sprite's picture (texture pixels, y down).
void setTextureRect(engine::Node* sprite, const engine::Rect& rect);

// A sprite sheet's frames loaded into the frame cache and a batch node for sprites of its
// picture (capacity as asked), made from the downloaded copies of both files.
engine::Node* spriteSheet(const std::string& plist, const std::string& picture, int capacity);
// A sprite showing a frame of a loaded sheet (the placeholder picture when it is missing).
engine::Node* frameSprite(const std::string& frameName);

// A window of that size scrolling sideways, without bounce or scroll bar, placed by its lower
// left corner; onScroll hears every move of its content.
engine::ScrollView* sidewaysWindow(const engine::Size& size, std::function<void()> onScroll);
// A window of the size scrolling the container up and down, without bounce, placed by its
// lower left corner at the point and scrolled to the top.
engine::ScrollView* scrollWindow(engine::Node* container, const engine::Size& window, const engine::Vec2& at);

// A menu holding one image item (the same image normal and selected), the item tagged.
engine::Node* imageButton(const std::string& image, TapCallback onTap, int itemTag = engine::Node::INVALID_TAG);
// An invisible tappable item of that size in its own menu; the sender is the item.
engine::Node* invisibleButton(const engine::Size& size, TapCallback onTap, int itemTag);
// Two image items side by side, span apart, in one menu centred on its position.
engine::Node* arrowPair(const std::string& left, const std::string& right, float span, TapCallback onLeft,
                        TapCallback onRight);
// Image items side by side, padding apart, in one menu centred on its position; item i has
// tag i and the tap hands the item over as sender.
engine::Node* imageButtonRow(const std::vector<std::string>& images, float padding, TapCallback onTap);
// The item of a menu with that tag.
engine::Node* buttonItem(engine::Node* menu, int itemTag);
// The first item of a one-item menu.
engine::Node* buttonItem(engine::Node* menu);
void setButtonImage(engine::Node* item, const std::string& image);
void setButtonEnabled(engine::Node* menu, bool enabled);

// Empty labels of the game's fonts: body, heading and a bitmap font by name.
engine::Node* bodyFontLabel(int size);
engine::Node* headingFontLabel(int size);
engine::Node* bitmapFontLabel(const std::string& font);

void setText(engine::Node* label, const std::string& text);
// A label of the body font centred in a box of the width.
engine::Node* centredLabel(const std::string& text, int size, float width);
// The standard heading, body and counter of a popup, on its background image.
void addPopupHeading(engine::Node* background, const std::string& text);
void addPopupBody(engine::Node* background, const std::string& text, float boxHeight);
void addPopupCounter(engine::Node* background, const std::string& text);
// A popup body whose characters from index first to last (the line breaks count) stand in
// the highlight colour, each where the one-colour text has it.
void addHighlightedPopupBody(engine::Node* background, const std::string& text, float boxHeight, int first, int last,
                             const engine::Vec2& position);
inline constexpr const char* kHighlightColor = "d6006b";
// The text line of the download indicator.
engine::Node* downloadLabel(const std::string& text, float width);

struct CountLabels {
  engine::Node* value = nullptr;
  engine::Node* zeros = nullptr;  // the leading-zero label of the four-digit looks
};
// The labels of a count-up look (types 0 to 9), placed at the origin.
CountLabels countUpLabels(int type, bool isMax);

// A particle effect that removes itself when done; nullptr when the effect is missing.
inline constexpr int kFileEmissionRate = -1;  // the rate the property list gives
engine::Node* particleOnce(const std::string& plist, int emissionRate = kFileEmissionRate);

}  // namespace ui
