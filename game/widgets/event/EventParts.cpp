/*
 * Builds the common pieces of the event panels and switches the scene between its screens. The
 * picture, button and label helpers create a node, place it, hand it to the parent and return it
 * for further adjustment; the popup, header and reward builders are made from them. Other
 * functions change the scene in pairs: rules opened and closed, a list opened and closed, a result
 * shown and then ended by the scene name onEndResultAnimation. No state is kept here; it lives in
 * the panel, the scene and the node tree. The back and rule buttons hold the panel by reference
 * and must not outlive it.
 */
#include "widgets/event/EventParts.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Menu.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonRule.h"
#include "widgets/event/EventMusic.h"
#include "widgets/liveresult/ResultPanelParts.h"
#include "widgets/story/StoryListFrame.h"

namespace eventparts {
namespace {

constexpr int kValueSize = 18;
constexpr int kUnitSize = 13;
constexpr float kUnitDrop = 4;
constexpr int kPopupTextSize = 19;
constexpr float kPopupLineY = 171;
constexpr float kPopupIconY = 104;
constexpr float kPopupTitleY = 24;
constexpr float kPopupOkDrop = 180;
constexpr float kPopupLineHeight = 30;
constexpr engine::Color4B kTitleColor{54, 54, 54, 255};
constexpr float kShieldHeight = 800;
constexpr int kHeaderZ = 3;
constexpr int kRuleZ = 10;
constexpr int kListZ = 1;
// The largest 32-bit int, so no sibling can have a higher z than the result animation.
constexpr int kResultZ = 2147483647;
constexpr engine::Vec2 kRewardTitleAt{126, 16};
constexpr engine::Vec2 kRewardPointsAt{208, 56};

}  // namespace

engine::Node* addPicture(engine::Node* parent, const std::string& image, const engine::Vec2& at, int z) {
  engine::Node* sprite = ui::sprite(Manager::getPathServerImage(image));
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

engine::Node* addButton(engine::Node* parent, const std::string& image, const engine::Vec2& at, int z,
                        std::function<void(engine::Ref*)> onTap, int tag) {
  engine::Node* button = ui::imageButton(Manager::getPathServerImage(image), std::move(onTap), tag);
  button->setPosition(at);
  parent->addChild(button, z);
  return button;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, int size, const char* color,
                        const engine::Size& box, engine::TextHAlignment align, const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(box.width, box.height);
  label->setAlignment(align, engine::TextVAlignment::CENTER);
  label->setTextColor(Manager::hexToColor(color, 255));
  // With the anchor at the corner, the point is the box's corner and the text is centred
  // vertically in the box: a box 30 high placed at y 41 has its text around y 56.
  label->setAnchorPoint({0, 0});
  label->setPosition(at);
  label->setString(text);
  parent->addChild(label, 2);
  return label;
}

void addValueRow(engine::Node* parent, const std::string& value, const std::string& unit, const engine::Vec2& at) {
  engine::Label* number = Manager::getCommonLbl(kValueSize);
  number->setTextColor(Manager::hexToColor(kInk, 255));
  number->setString(value);
  engine::Label* unitLabel = Manager::getCommonLbl(kUnitSize);
  unitLabel->setTextColor(Manager::hexToColor(kInk, 255));
  unitLabel->setString(unit);
  parent->addChild(number, 2);
  parent->addChild(unitLabel, 2);
  Manager::setTextAlignMultiLbl({number, unitLabel}, at, 0);
  // The drop comes after the alignment because it is taken off the height the label has once both
  // are aligned.
  unitLabel->setPositionY(unitLabel->getPositionY() - kUnitDrop);
}

std::string rankText(int rank, bool tallying) {
  // Tallying is tested first, so a rank that is already known stays hidden while the event is
  // tallied.
  if (tallying) return kTallying;
  return rank == 0 ? std::string(kUnranked) : Manager::getCommaFormat(rank) + "位";
}

engine::ScrollView* addListWindow(BaseNode& panel, engine::Node* parent, const engine::Size& window, float innerHeight,
                                  const engine::Vec2& at) {
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setContentSize(window);
  // The inner area is never smaller than the window, so a list with few rows does not get a
  // negative scroll range.
  view->setInnerContainerSize({window.width, std::max(window.height, innerHeight)});
  view->setAnchorPoint({0, 0});
  view->setPosition(at);
  view->jumpToTop();
  parent->addChild(view, 1);
  // Inert areas above and below the window, under the parent's buttons.
  const engine::Size shield(2 * panel.visibleSize.width, kShieldHeight);
  // The half height puts each shield's edge exactly on the window's edge. With a window 400 high
  // at y 100, the centres are 900 and -300, covering 500 to 1300 and -700 to 100.
  for (const float y : {at.y + window.height + kShieldHeight / 2, at.y - kShieldHeight / 2}) {
    // The empty handler is the purpose: the button takes the tap so that nothing beneath it does.
    engine::Node* menu = ui::invisibleButton(shield, [](engine::Ref*) {}, engine::Node::INVALID_TAG);
    menu->setPosition(panel.visibleSize.width / 2, y);
    parent->addChild(menu, 1);
  }
  return view;
}

void showLastReached(engine::ScrollView* view, int lastReached, float rowHeight, float innerHeight, float windowHeight) {
  // Besides the case of no reached row, this keeps the division below from a zero range when the
  // content just fits the window.
  if (lastReached < 0 || innerHeight <= windowHeight) return view->jumpToTop();
  // Height of the row's lower edge above the bottom of the inner area; the index counts from 0 at
  // the top, hence the + 1.
  const float bottom = innerHeight - rowHeight * static_cast<float>(lastReached + 1);
  // Puts the row at the window's lower edge. Ten rows of 100 in a window of 400 with index 4
  // reached: bottom is 500, the range 600, so it scrolls 16.7 percent, or 100 down, and rows 1 to
  // 4 show. For index 1, bottom is 800 and the cap at 1 gives the top.
  view->jumpToPercentVertical((1 - std::min(1.0f, bottom / (innerHeight - windowHeight))) * 100);
}

void addRewardRowTexts(engine::Node* cell, const FieldMap& row) {
  addLabel(cell, fieldOf(row, "TITLE").asString(), 20, kRed, {300, 30}, engine::TextHAlignment::LEFT, kRewardTitleAt);
  addLabel(cell, Manager::getCommaFormat(fieldOf(row, "POINT").asInt()), 20, kInk, {230, 30}, engine::TextHAlignment::LEFT,
           kRewardPointsAt);
}

engine::Node* showRewardPopup(BaseNode& panel, const std::string& picture, const std::string& line, int first, int last,
                              engine::Node* icon, const std::string& title) {
  const popup::Frame frame = popup::openOnce(&panel, kPopupTag);
  // Callers must check for null before adding to the picture; the icon has not been given a parent
  // in that case.
  if (!frame.content) return nullptr;
  const float w = panel.visibleSize.width;
  const float h = panel.visibleSize.height;
  engine::Node* background = addPicture(frame.content, picture, {w / 2, h / 2}, 0);
  const float width = background->getContentSize().width;
  // Two copies of the line, each showing the letters the other hides.
  engine::Label* plain = addLabel(background, line, kPopupTextSize, kInk, {width, kPopupLineHeight},
                                  engine::TextHAlignment::CENTER, {0, kPopupLineY});
  if (first >= 0) {
    engine::Label* lit = addLabel(background, line, kPopupTextSize, kHighlight, {width, kPopupLineHeight},
                                  engine::TextHAlignment::CENTER, {0, kPopupLineY});
    // The labels share text, size and box, so their letters coincide and each index must be hidden
    // in exactly one of them. Both ends of the range are lit.
    for (int i = 0; i < lit->getStringLength(); ++i) {
      const bool inLit = i >= first && i <= last;
      // A character may have no letter sprite, so the pointer is tested before use.
      if (engine::Sprite* letter = (inLit ? plain : lit)->getLetter(i)) letter->setVisible(false);
    }
  }
  if (icon) {
    icon->setPosition(width / 2, kPopupIconY);
    background->addChild(icon, 1);
  }
  engine::Label* titleLabel = addLabel(background, title, kPopupTextSize, kInk, {width, kPopupLineHeight},
                                       engine::TextHAlignment::CENTER, {0, kPopupTitleY});
  titleLabel->setTextColor(kTitleColor);
  // The handler copies the dim pointer because the frame is a local that is gone by the time of
  // the tap.
  popup::addButton(frame.content, "image/system/btn_ok.png", {w / 2, h / 2 - kPopupOkDrop}, [dim = frame.dim] {
    Manager::playSE(Manager::kSeNegative, false);
    dim->removeFromParent();
  });
  popup::scaleIn(frame.content);
  return background;
}

void showNextRewardPopup(BaseNode& panel, const FieldMap& reward, int points) {
  const std::string digits = std::to_string(points);
  engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(reward, "ITEM_TYPE").asInt(), fieldOf(reward, "ITEM_ID").asInt(),
                                                               resultparts::kRewardIconSize, fieldOf(reward, "IMG").asString());
  // The range counts characters, not bytes. In "あと 1200 Pt" the space is index 2 and the digits
  // are 3 to 6; four digits give the range 2 to 6, which takes in the space and ends on the last
  // digit.
  engine::Node* picture = showRewardPopup(panel, "image/event/pop_up_next.png", "あと " + digits + " Pt", 2,
                                          static_cast<int>(digits.size()) + 2, icon, fieldOf(reward, "TITLE").asString());
  if (!picture) return;
  // The same point at which showRewardPopup put the icon, so the count is placed relative to it;
  // the two must change together.
  const engine::Vec2 iconAt(picture->getContentSize().width / 2, kPopupIconY);
  resultparts::showRewardCount(resultparts::addRewardCount(picture, iconAt), reward);
}

engine::Node* addScreenLayer(BaseNode& panel, const std::string& background) {
  engine::Node* layer = storylist::addLayer(panel);
  popup::addTouchBarrier(layer, popup::kBarrierLogLine);
  addPicture(layer, "image/bg/" + background, {panel.visibleSize.width / 2, panel.visibleSize.height / 2}, 0);
  return layer;
}

void addHeader(BaseNode& panel, engine::Node* layer, const std::string& header) {
  const float cx = panel.visibleSize.width / 2;
  const float cy = panel.visibleSize.height / 2;
  // The picture and the back button both go into slideLeftNodes so that they slide as one.
  panel.slideLeftNodes.push_back(addPicture(layer, header, {cx - 328, cy + 270}, kHeaderZ));
  panel.slideLeftNodes.push_back(addButton(layer, "image/system/btn_back.png", {cx - 488, cy + 270}, kHeaderZ,
                                           [&panel](engine::Ref* s) { panel.slideOutOnBack(s, "onBack"); }));
}

// The callback is moved into the tap handler, since the button lives on after this call returns.
// On a tap the sound and the button effect come before the callback.
void addRuleButton(BaseNode& panel, engine::Node* layer, std::function<void()> onTap) {
  addButton(layer, "image/event/btn_rule.png", {panel.visibleSize.width / 2 + 516, panel.visibleSize.height / 2 - 276},
            kHeaderZ, [&panel, onTap = std::move(onTap)](engine::Ref* s) {
              Manager::playSE(Manager::kSePositive, false);
              panel.btnEffect(dynamic_cast<engine::Node*>(s));
              onTap();
            });
}

void openRules(BaseNode& panel, int ruleId) {
  if (NodeCommonRule* rule = NodeCommonRule::createWithParent(panel.parentScene, &panel, {{"RULE_ID", ruleId}})) {
    panel.addChild(rule, kRuleZ);
  }
  panel.parentScene->setCommonHeaderVisible(false);
  panel.parentScene->setHomeBtnVisible(false);
}

// Brings back only the header and home button; the rule page that openRules added is not removed
// here.
void closeRules(BaseNode& panel) {
  panel.parentScene->setCommonHeaderVisible(true);
  panel.parentScene->setHomeBtnVisible(true);
}

// A false result means nothing was done, so the caller can go on to test the name against its own.
bool onSharedSceneName(Base& scene, const std::string& name, const std::string& song) {
  if (name == eventmusic::kForeground) {
    // Going to the background unloaded the cue sheet, so the song is loaded again and starts from
    // its beginning instead of resuming.
    eventmusic::play(song);
  } else if (name == eventmusic::kBackground) {
    eventmusic::stop();
  } else if (name == "onEndResultAnimation") {
    scene.setHomeBtnVisible(true);
    scene.setCommonHeaderVisible(true);
  } else if (name == "onPostFriendRequestComplete") {
    scene.showPopup({{"type", 0},
                     {"title", "友達申請"},
                     {"message", "友達申請が完了しました"},
                     {"positiveSelector", ""},
                     {"positiveBtnTitle", "OK"}});
  } else {
    return false;
  }
  return true;
}

// Null entries in the panel list are skipped, here and in closeList, so a top can pass its panel
// pointers without testing them.
void openList(Base& scene, const std::vector<BaseNode*>& panels, BaseNode* list) {
  for (BaseNode* panel : panels) {
    if (panel) panel->setVisible(false);
  }
  if (!list) return;
  list->setPosition(0, 0);
  scene.addChild(list, kListZ);
  scene.setCommonHeaderVisible(false);
}

void closeList(Base& scene, const std::vector<BaseNode*>& panels, BaseNode* list) {
  if (list) list->removeFromParent();
  for (BaseNode* panel : panels) {
    if (!panel) continue;
    // The panel is made visible before showNodes, as openList hid the whole panel and its parts
    // could not be seen sliding in otherwise.
    panel->setVisible(true);
    panel->showNodes("onEndShowNodes");
  }
  scene.setCommonHeaderVisible(true);
}

// The header and home button stay hidden until the scene gets "onEndResultAnimation", which
// onSharedSceneName answers by showing both again.
void showResult(Base& scene, BaseNode* animation) {
  if (animation) scene.addChild(animation, kResultZ);
  scene.setHomeBtnVisible(false);
  scene.setCommonHeaderVisible(false);
}

}  // namespace eventparts
