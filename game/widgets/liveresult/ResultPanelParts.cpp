/*
 * Builds the pieces a result panel is put together from and wires its taps and its exit. A panel
 * starts with the base, then hangs the frame and marks on it, and the labels go on the frame.
 * Frame and marks are also entered in the panel's slideLeftNodes, while the base and its hint are
 * not, so the hint takes no part in that slide. Pictures pass through one helper that never hands
 * back null, which lets the builders place them unchecked.
 */
#include "widgets/liveresult/ResultPanelParts.h"

#include "core/Manager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "framework/Ui.h"

namespace resultparts {

namespace {
constexpr float kFrameDx = 247;
constexpr float kFrameDrop = 35;
constexpr float kHintInset = 120;
constexpr float kHintDrop = 286;
constexpr float kLabelHeight = 60;
constexpr engine::Color4B kOutline{0x40, 0x40, 0x40, 255};
constexpr engine::Color4B kReachedInk{0x36, 0x36, 0x36, 255};
constexpr engine::Color4B kReachedPointInk{0xd6, 0x00, 0x6b, 255};
constexpr int kReachedSize = 19;
constexpr float kReachedY = 171;
constexpr float kReachedHeight = 30;
constexpr float kRewardCountGap = 6;
constexpr int kRewardCountSize = 20;
constexpr engine::Color4B kRewardCountInk{54, 54, 54, 255};
}  // namespace

// The anchor is the middle of the left edge, so the text grows away from the icon whatever its
// number of digits. It starts 46 right of the icon's centre: half of the 80 box plus the gap of 6.
engine::Label* addRewardCount(engine::Node* frame, engine::Vec2 iconAt) {
  engine::Label* count = Manager::getCommonLbl(kRewardCountSize);
  count->setAnchorPoint({0, 0.5f});
  count->setTextColor(kRewardCountInk);
  count->setPosition({iconAt.x + kRewardIconSize / 2.0f + kRewardCountGap, iconAt.y});
  frame->addChild(count, 2);
  return count;
}

void showRewardCount(engine::Label* count, const FieldMap& reward) {
  // An empty row clears the text, so a count left from the reward before does not stay on show; an
  // ITEM_NUM of 3 gives "×3".
  count->setString(reward.empty() ? std::string() : engine::formatText("×%d", fieldOf(reward, "ITEM_NUM").asInt()));
}

void addReachedLine(engine::Node* picture, int point) {
  const std::string text = engine::formatText("%d Pt達成", point);
  // Counts the digits and the blank after them: 500 gives 4, so letters 0 to 3 belong to the
  // number and the rest to "Pt達成".
  const int numberLetters = static_cast<int>(std::to_string(point).size()) + 1;
  const float width = picture->getContentSize().width;
  // Both copies get the same text, box and alignment, which keeps their letters exactly over each
  // other; a change to one alone would pull the two colours apart.
  for (const bool number : {false, true}) {
    engine::Label* label = Manager::getCommonLbl(kReachedSize);
    label->setDimensions(width, kReachedHeight);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    label->setAnchorPoint({0, 0});
    label->setTextColor(number ? kReachedPointInk : kReachedInk);
    label->setString(text);
    label->setPosition({0, kReachedY});
    picture->addChild(label, 1);
    for (int i = 0; i < label->getStringLength(); ++i) {
      // Skips the letters this copy is to show: for 500 the dark copy goes on to hide letters 0 to
      // 3, the pink one those from 4 on.
      if ((i < numberLetters) == number) continue;
      if (engine::Sprite* letter = label->getLetter(i)) {
        letter->setVisible(false);
        letter->setTextureRect(engine::Rect());
      }
    }
  }
}

engine::Node* spriteOrEmpty(const std::string& path) {
  engine::Node* made = ui::sprite(Manager::getPathServerImage(path));
  return made ? made : engine::Sprite::create();
}

engine::Node* addBase(BaseNode* panel) {
  const engine::Size size = panel->visibleSize;
  engine::LayerColor* base = engine::LayerColor::create({0, 0, 0, 0}, size.width, size.height);
  panel->addChild(base, 0);
  engine::Node* hint = spriteOrEmpty("image/live/txt_touch.png");
  hint->setPosition({size.width - kHintInset, size.height / 2 - kHintDrop});
  base->addChild(hint, 0);
  return base;
}

engine::Node* addFrame(BaseNode* panel, engine::Node* base, const std::string& image) {
  engine::Node* frame = spriteOrEmpty(image);
  frame->setPosition({panel->visibleSize.width / 2 - kFrameDx, panel->visibleSize.height / 2 - kFrameDrop});
  base->addChild(frame, 2);
  panel->slideLeftNodes.push_back(frame);
  return frame;
}

void addUpMark(BaseNode* panel, engine::Node* base, const std::string& image, engine::Vec2 at) {
  engine::Node* mark = spriteOrEmpty(image);
  // The mark's point lies on its top edge, four fifths of the way across, so the picture hangs
  // below and mostly to the left of it.
  mark->setAnchorPoint({0.8f, 1});
  mark->setPosition(at);
  base->addChild(mark, 3);
  panel->slideLeftNodes.push_back(mark);
}

engine::Label* countLabel(engine::Node* frame, const std::string& font, engine::Vec2 at) {
  engine::Label* label = Manager::getBMLbl(font);
  label->setDimensions(0, kLabelHeight);
  label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
  // Anchored at the right edge with no fixed width, the number keeps its last digit in place and
  // grows to the left.
  label->setAnchorPoint({1, 0.5f});
  label->setPosition(at);
  label->setString("0");
  frame->addChild(label, 2);
  return label;
}

// Sets no text; the label stays blank until the caller gives it some.
engine::Label* totalLabel(engine::Node* frame, engine::Vec2 at) {
  engine::Label* label = Manager::getCommonLbl2(24);
  label->setDimensions(0, kLabelHeight);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setTextColor({255, 255, 255, 255});
  label->enableOutline(kOutline, 2);
  label->setAdditionalKerning(-1);
  label->setPosition(at);
  frame->addChild(label, 2);
  return label;
}

// The callback runs as the touch begins, not on release, and again for each later touch, so it has
// to bear being called repeatedly. The listener keeps a plain pointer to the panel, which must
// outlive it.
void listenForTaps(BaseNode* panel, std::function<void()> onTap, bool waitForSlide) {
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [panel, onTap = std::move(onTap), waitForSlide](engine::Touch*, engine::Event*) {
    // Refusing the touch leaves it unclaimed, and the tap is dropped rather than kept until the
    // slide ends.
    if (waitForSlide && panel->isAnimating) return false;
    onTap();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, panel);
}

void leaveForLove(BaseNode* panel) {
  Manager::playSE(Manager::kSePositive, false);
  panel->hideNodes("gotoResultLove");
  panel->parentScene->eventFromView("hideCharaImg", nullptr);
}

}  // namespace resultparts
