/*
 * Draws one line of a story on nodes it hangs on the parent: a balloon picture and an arrow that
 * stay for good, and a text label and name plate made anew for each line. showLine clears the old
 * labels, then sets the balloon's picture and position first, because the name plate, the text and
 * the arrow are all placed from its size and centre. Each letter fades in by its own delayed
 * action and then raises lettersShown_, which isTyped compares with lettersTotal_.
 */
#include "widgets/story/StoryBalloon.h"

#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"

namespace {

constexpr float kNamePlateInset = 43;
constexpr float kNamePlateDrop = 37;
constexpr int kNameFontSize = 20;
constexpr engine::Size kNamePlateBox{160, 32};
constexpr float kLineGap = 8;
constexpr float kArrowInset = 50;
constexpr float kArrowLift = 10;
constexpr float kBobDistance = 10;
constexpr float kBobSeconds = 0.5f;
// So short that the arrow glides down and then seems to jump back up.
constexpr float kBobReturnSeconds = 0.0001f;
constexpr float kFarAway = -99999;
constexpr int kOpaque = 255;

std::string text(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asString(); }
float number(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asFloat(); }

engine::Color4B colourOf(const FieldMap& settings, const char* key) { return Manager::hexToColor(text(settings, key), kOpaque); }

// The downloaded or packaged picture, or the placeholder when neither is there.
std::string pictureOrPlaceholder(const std::string& relative) {
  // An empty full path means the file was found nowhere.
  const std::string path = Manager::getPathServerImage(relative);
  if (!engine::FileUtils::getInstance().fullPathForFilename(path).empty()) return path;
  engine::logWarning("story: no picture %s, a placeholder shows", relative.c_str());
  return StoryBalloon::kPlaceholder;
}

}  // namespace

// Both sprites are children of the parent and only plain pointers are kept here, so the parent has
// to outlive this object's use of them.
StoryBalloon::StoryBalloon(engine::Node* parent, engine::Size visibleSize)
    : parent_(parent), visible_(visibleSize), balloon_(engine::Sprite::create()), arrow_(engine::Sprite::create()) {
  balloon_->setVisible(false);
  arrow_->setVisible(false);
  parent_->addChild(balloon_, kZ);
  parent_->addChild(arrow_, kZ);
}

engine::Label* StoryBalloon::textLabel() const { return dynamic_cast<engine::Label*>(parent_->getChildByTag(kTextTag)); }

// The labels are found by tag on the parent, so no other child there may use kTextTag or kNameTag.
// With both counts at 0, isTyped is true until addText counts new letters.
void StoryBalloon::clearText() {
  parent_->removeChildByTag(kTextTag);
  parent_->removeChildByTag(kNameTag);
  lettersShown_ = lettersTotal_ = 0;
}

void StoryBalloon::showLine(const Line& line) {
  clearText();
  const storytext::BalloonStyle style = storytext::balloonStyle(storytext::letterCount(line.detail));
  balloon_->setTexture(pictureOrPlaceholder("image/story/" + text(line.settings, "IMG_PREFIX") + style.word + "_" +
                                          line.place.side + ".png"));
  balloon_->setPosition(line.place.x, visible_.height / 2 - storytext::kBalloonDrop);
  balloon_->setVisible(true);
  if (fieldOf(line.settings, "IS_SHOW_NAME").asInt() == 1) addNamePlate(line, style);
  addText(line, style);
  placeArrow(line.settings);
}

void StoryBalloon::addNamePlate(const Line& line, const storytext::BalloonStyle& style) {
  const engine::Size size = balloon_->getContentSize();
  const engine::Vec2 centre = balloon_->getPosition();
  engine::Label* plate = Manager::getCommonLbl(kNameFontSize);
  // A value of 1 puts the player's own name in place of the speaker's.
  plate->setString(fieldOf(line.settings, "IS_SHOW_USER_NAME").asInt() == 1 ? line.userName : line.name);
  plate->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  plate->setTextColor(colourOf(line.settings, "NAME_COLOR"));
  plate->setAnchorPoint({0, 0});
  plate->setDimensions(kNamePlateBox.width, kNamePlateBox.height);
  // The anchor is the plate's lower left corner. A 500 x 200 balloon centred at (480, 160) puts it
  // at x = 480 - 250 + 43 = 273 and y = 160 + 100 - 37 = 223, before the offsets that the settings
  // hold for this balloon style.
  plate->setPosition(centre.x - size.width / 2 + kNamePlateInset + number(line.settings, std::string("NAME_X") + style.keySuffix),
                     centre.y + size.height / 2 - kNamePlateDrop + number(line.settings, std::string("NAME_Y") + style.keySuffix));
  parent_->addChild(plate, kZ, kNameTag);
}

void StoryBalloon::addText(const Line& line, const storytext::BalloonStyle& style) {
  const engine::Vec2 centre = balloon_->getPosition();
  // Room for lettersPerLine letters plus half a letter to spare: 20 letters of size 24 give 12 +
  // 480 = 492.
  const float width = static_cast<float>(style.fontSize) / 2 + static_cast<float>(style.lettersPerLine * style.fontSize);
  const float height = balloon_->getContentSize().height;
  engine::Label* label = Manager::getCommonLbl(style.fontSize);
  label->setString(storytext::shownText(line.detail, line.userName));
  label->setAlignment(style.alignment, engine::TextVAlignment::CENTER);
  label->setTextColor(colourOf(line.settings, "TEXT_COLOR"));
  label->setAnchorPoint({0, 0});
  label->setDimensions(width, height);
  label->setLineHeight(static_cast<float>(style.fontSize) + kLineGap);
  label->setPosition(centre.x - width / 2 + number(line.settings, std::string("COMMENT_X") + style.keySuffix),
                     centre.y - height / 2 + number(line.settings, std::string("COMMENT_Y") + style.keySuffix));
  parent_->addChild(label, kZ, kTextTag);

  const float step = storytext::letterSeconds(line.messageSpeed);
  // Decoded to whole characters so that i matches the label's letter index; a Japanese letter
  // takes several bytes in UTF-8.
  const std::u32string letters = engine::utf8ToUtf32(label->getString());
  for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
    // Line breaks take their place in the timing but have nothing to show.
    if (letters[static_cast<size_t>(i)] == U'\n') continue;
    engine::Sprite* letter = label->getLetter(i);
    // A character without a sprite is not counted, or isTyped would wait for it for ever.
    if (!letter) continue;
    letter->setOpacity(0);
    ++lettersTotal_;
    // Letter i starts after i steps, so with a step of 0.05 letter 10 starts at 0.5 seconds. It
    // counts as shown only once its fade has ended.
    letter->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) * step),
                                               engine::FadeIn::create(storytext::kLetterFadeSeconds),
                                               engine::CallFunc::create([this] { ++lettersShown_; })));
  }
}

void StoryBalloon::placeArrow(const FieldMap& settings) {
  // The bob is a relative move, so one still running would shift the arrow off its new place.
  // Setting the position also brings back an arrow that moveArrowAway sent off.
  arrow_->stopAllActions();
  arrow_->setTexture(pictureOrPlaceholder("image/story/" + text(settings, "NEXT_IMG") + ".png"));
  const engine::Size size = balloon_->getContentSize();
  const engine::Vec2 centre = balloon_->getPosition();
  arrow_->setPosition(centre.x + size.width / 2 - kArrowInset, centre.y - size.height / 2 + kArrowLift);
  arrow_->setVisible(false);
}

void StoryBalloon::showArrow() {
  arrow_->stopAllActions();
  arrow_->setVisible(true);
  arrow_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(kBobSeconds, {0, -kBobDistance}),
                               engine::MoveBy::create(kBobReturnSeconds, {0, kBobDistance}))));
}

void StoryBalloon::hideBalloon() { balloon_->setVisible(false); }

void StoryBalloon::moveArrowAway() { arrow_->setPosition(kFarAway, kFarAway); }

// The label is moved, not removed, so its letters go on counting and isTyped still comes true. The
// name plate stays where it is.
void StoryBalloon::moveTextAway() {
  if (engine::Node* label = parent_->getChildByTag(kTextTag)) label->setPosition(kFarAway, kFarAway);
  moveArrowAway();
}
