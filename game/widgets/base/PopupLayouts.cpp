/*
 * Draws the contents of several popup kinds straight onto a background node that the caller
 * supplies. Each draw function reads its values from a field map or plain arguments, builds labels
 * and sprites, and adds them as children; nothing is kept between calls. Lines made of several
 * pieces are measured first and then placed, so the text has to be set before the widths are read.
 * The small helpers at the top share the ink colour, the measuring and the count with its icon.
 */
#include "widgets/base/PopupLayouts.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonCharaButton.h"

namespace popuplayout {
namespace {

constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr engine::Color4B kPink{214, 0, 107, 255};
constexpr engine::Color4B kRed{234, 0, 0, 255};
// Character indices counted from 0, both ends included: the 26th and 27th characters of the
// message.
constexpr int kRedFrom = 25;
constexpr int kRedTo = 26;
constexpr float kCentreX = 188;
constexpr float kMissionLineY = 116;
constexpr float kMissionCountY = 40;
constexpr float kCountIconGap = 15;
constexpr float kIconRise = 20;
constexpr float kCountBoxHeight = 30;
// Negative, so the card sits 24 below the middle of the background.
constexpr float kCardRise = -24;
constexpr float kCardScale = 0.95f;
constexpr float kDiscWidth = 120;
constexpr engine::Vec2 kDiscPosition{96, 88};
constexpr engine::Vec2 kSongMessagePosition{170, 4};
constexpr engine::Size kSongMessageBox{467, 180};
constexpr float kLineHeight = 28;
constexpr const char* kNoticeColor = "363636";
constexpr const char* kPassNameColor = "f7007c";
constexpr engine::Size kPassLineBox{510, 70};
constexpr float kPassLineX = 30;
constexpr float kPassFirstLineDrop = 250;
constexpr float kPassLineStep = 32;
constexpr engine::Size kPassNumberBox{150, 70};
constexpr engine::Vec2 kPassBonusPosition{90, 24};
constexpr engine::Vec2 kPassDaysPosition{268, 24};

engine::Label* inkLabel(int size, const engine::Color4B& color = kInk) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setTextColor(color);
  return label;
}

// A label as wide and as high as its own text.
engine::Label* shrunk(engine::Label* label, const std::string& text) {
  // With no fixed box the content size follows the text, which is what the callers measure to
  // centre a line.
  label->setDimensions(0, 0);
  label->setString(text);
  return label;
}

void hideLetter(engine::Label* label, int index) {
  // A character without a sprite of its own gives null and is skipped.
  if (engine::Sprite* letter = label->getLetter(index)) {
    letter->setVisible(false);
    // The empty rectangle leaves the letter nothing to draw, even if it is made visible again.
    letter->setTextureRect(engine::Rect());
  }
}

// One copy of the offer's text. Both copies must have the same box, line height, kerning and
// position, or their letters would no longer fall on each other; only the colour differs.
engine::Label* bodyCopy(engine::Node* background, const std::string& message, const engine::Color4B& color) {
  engine::Label* label = inkLabel(24, color);
  label->setDimensions(360, 160);
  label->setLineHeight(kLineHeight);
  label->setAdditionalKerning(-0.5f);
  label->setPosition(54, 0);
  label->setString(message);
  background->addChild(label);
  return label;
}

// The count label and an icon left of it, the pair centred on centreX.
void addCountAndIcon(engine::Node* parent, float centreX, float countY, int count, engine::Node* icon) {
  engine::Label* number = inkLabel(19);
  number->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  // Measured while the label is free of a box; the fixed height comes afterwards and leaves the
  // width to the text.
  shrunk(number, Manager::getCommaFormat(count));
  number->setDimensions(0, kCountBoxHeight);
  const float width = number->getContentSize().width;
  // The text starts half its width left of centreX, moved right by the gap, and the icon goes the
  // same gap to the left. With centreX 188 and a width of 60 the number is placed at 173 and the
  // icon at 143.
  number->setPosition(centreX - width / 2 + kCountIconGap, countY);
  parent->addChild(number);
  icon->setPosition(centreX - width / 2 - kCountIconGap, countY + kIconRise);
  parent->addChild(icon);
}

}  // namespace

// Lays a dark and a red copy on each other and hides each character in one of them. Index 24 is
// hidden in the red copy and so shows dark; 25 and 26 are hidden in the dark copy and show red. A
// message whose price moves needs kRedFrom and kRedTo changed with it.
void drawContinueOffer(engine::Node* background, const std::string& message) {
  engine::Label* dark = bodyCopy(background, message, kInk);
  engine::Label* red = bodyCopy(background, message, kRed);
  for (int i = 0; i < red->getStringLength(); ++i) {
    const bool priced = i >= kRedFrom && i <= kRedTo;
    hideLetter(priced ? dark : red, i);
  }
}

// Sets title, pink number and suffix as one centred line. The number and suffix are children of
// the title, so their positions count from it and they move along with it. Widths of 100, 20 and
// 40 put the number at 100, the suffix at 120 and the title at 188 - 80 = 108.
void drawMission(engine::Node* background, const FieldMap& params) {
  // The key is spelled "misstionTitle" here, and whoever fills the map has to use the same
  // spelling.
  engine::Label* title = shrunk(inkLabel(22), fieldOf(params, "misstionTitle").asString());
  engine::Label* detail = shrunk(inkLabel(22, kPink), std::to_string(fieldOf(params, "clearDetail").asInt()));
  engine::Label* suffix = shrunk(inkLabel(22), fieldOf(params, "missionSuffix").asString());
  const float titleWidth = title->getContentSize().width;
  const float detailWidth = detail->getContentSize().width;
  detail->setPosition(titleWidth, 0);
  suffix->setPosition(titleWidth + detailWidth, 0);
  title->addChild(detail);
  title->addChild(suffix);
  title->setPosition(kCentreX - (titleWidth + detailWidth + suffix->getContentSize().width) / 2, kMissionLineY);
  background->addChild(title);
  engine::Node* icon = ui::sprite(DataMaster::getInstance()->getRewadIconFile(fieldOf(params, "rewardId").asInt()));
  addCountAndIcon(background, kCentreX, kMissionCountY, fieldOf(params, "rewardNum").asInt(), icon);
}

// Unlike the mission, this centres on the background's own width, so it fits backgrounds of
// different sizes. "rewardType" is read only when withType is set.
void drawReward(engine::Node* background, const FieldMap& params, float countY, bool withType) {
  const int id = fieldOf(params, "rewardId").asInt();
  DataMaster* master = DataMaster::getInstance();
  engine::Node* icon = withType ? master->getRewadIconSprite(fieldOf(params, "rewardType").asInt(), id, -1)
                                : ui::sprite(master->getRewadIconFile(id));
  addCountAndIcon(background, background->getContentSize().width / 2, countY, fieldOf(params, "rewardNum").asInt(),
                  icon);
}

void drawCardReward(engine::Node* background, int cardId) {
  engine::Node* card = NodeCommonCharaButton::createCardWithShadowMini(cardId, 1);
  const engine::Size size = background->getContentSize();
  card->setPosition(size.width / 2, size.height / 2 + kCardRise);
  card->setScale(kCardScale);
  background->addChild(card);
}

void drawSongOpened(engine::Node* background, const FieldMap& params) {
  const std::string disc = "image/music/img_disc" + std::to_string(fieldOf(params, "id").asInt()) + "_mini.png";
  engine::Node* picture = ui::sprite(Manager::getPathServerImage(disc));
  const float width = picture->getContentSize().width;
  // Brings discs of different sizes to a width of 120: a picture 240 wide is scaled by 0.5. A
  // width of 0 keeps its scale, which avoids a division by zero.
  if (width > 0) picture->setScale(kDiscWidth / width);
  picture->setPosition(kDiscPosition);
  background->addChild(picture);
  engine::Label* message = inkLabel(22);
  message->setDimensions(kSongMessageBox.width, kSongMessageBox.height);
  message->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  message->setLineHeight(kLineHeight);
  message->setPosition(kSongMessagePosition);
  message->setString(fieldOf(params, "message").asString());
  background->addChild(message);
}

void drawNotice(engine::Node* background, const std::string& message, const engine::Size& box,
                const engine::Vec2& position) {
  engine::Label* label = inkLabel(22, Manager::hexToColor(kNoticeColor, 255));
  label->setDimensions(box.width, box.height);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setLineHeight(kLineHeight);
  label->setAdditionalKerning(0);
  label->setPosition(position);
  label->setString(message);
  background->addChild(label);
}

// Writes three lines of two labels each, then the bonus and the days as large numbers. The line
// labels get no position of their own here; setTextAlignMultiLbl receives each pair with the point
// for its line.
void drawLoginPass(engine::Node* background, const FieldMap& params) {
  const float height = background->getContentSize().height;
  const auto lineLabel = [&](const std::string& text, const char* color) {
    engine::Label* label = inkLabel(28, Manager::hexToColor(color, 255));
    label->setDimensions(kPassLineBox.width, kPassLineBox.height);
    label->setString(text);
    background->addChild(label, 4);
    return label;
  };
  // The last line has no variable part; its empty first text keeps it in the same two-part form as
  // the others.
  const std::pair<std::string, std::string> lines[] = {
      {fieldOf(params, "PASS_NAME").asString(), "は"},
      {fieldOf(params, "END_TIME").asString(), "で終了となります"},
      {"", "Passの継続購入が可能です。"},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& [first, second] = lines[i];
    // Only the pass name is pink. The lines go down in steps of 32 from 250 below the top: on a
    // background 400 high they lie at 150, 118 and 86.
    Manager::setTextAlignMultiLbl(
        {lineLabel(first, i == 0 ? kPassNameColor : kNoticeColor), lineLabel(second, kNoticeColor)},
        engine::Vec2(kPassLineX, height - kPassFirstLineDrop - kPassLineStep * static_cast<float>(i)), 0);
  }
  const auto number = [&](const std::string& text, const engine::Vec2& at) {
    engine::Label* label = inkLabel(48, Manager::hexToColor(kNoticeColor, 255));
    label->setDimensions(kPassNumberBox.width, kPassNumberBox.height);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    label->setPosition(at);
    label->setString(text);
    background->addChild(label, 4);
  };
  number("+" + std::to_string(fieldOf(params, "BONUS_COUNT").asInt()), kPassBonusPosition);
  number(std::to_string(fieldOf(params, "CONTINUE_DAY").asInt()), kPassDaysPosition);
}

}  // namespace popuplayout
