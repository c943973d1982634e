// The game's three label looks, in one place: placed by the lower-left corner, left and top
// aligned in a 240 x 30 box (bitmap fonts: centred, 240 x 60, kerning -6).
#include "engine/Label.h"
#include "framework/Ui.h"

namespace ui {

namespace {

constexpr const char* kBodyFont = "font/FOT-HummingStd-E.otf";
constexpr const char* kHeadingFont = "font/FOT-CometStd-B.otf";
constexpr float kBoxWidth = 240;
constexpr float kBoxHeight = 30;
constexpr float kBitmapBoxHeight = 60;
constexpr float kBitmapKerning = -6;

engine::Label* placedByCorner(engine::Label* label) {
  label->setIgnoreAnchorPointForPosition(true);
  return label;
}

engine::Node* ttfLabel(const char* font, int size) {
  engine::Label* label = placedByCorner(engine::Label::createWithTTF("", font, static_cast<float>(size)));
  label->setDimensions(kBoxWidth, kBoxHeight);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  return label;
}

}  // namespace

engine::Node* bodyFontLabel(int size) { return ttfLabel(kBodyFont, size); }

engine::Node* headingFontLabel(int size) { return ttfLabel(kHeadingFont, size); }

engine::Node* bitmapFontLabel(const std::string& font) {
  engine::Label* label = placedByCorner(engine::Label::createWithBMFont("font/" + font + ".fnt", ""));
  label->setDimensions(kBoxWidth, kBitmapBoxHeight);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  label->setAdditionalKerning(kBitmapKerning);
  return label;
}

}  // namespace ui
