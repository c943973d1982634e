/*
 * Builds a modal reward popup out of engine nodes and hangs it on a node the caller supplies,
 * using the caller's tag as the popup's only handle. Nothing is kept between calls: opening looks
 * for an older popup by that tag, and the OK button finds the layer to remove the same way. The
 * tag must therefore be unique among the owner's children.
 */
#include "scenes/social/MissionRewardPopup.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/PopupFrame.h"
#include "widgets/menu/SettingsFrame.h"

namespace missionpopup {

namespace {
constexpr int kTopZ = 999999999;
constexpr float kHeadingDrop = 50;
constexpr float kIconY = 118;
constexpr float kIconSize = 80;
constexpr float kCountY = 38;
constexpr float kOkY = 140;
constexpr engine::Color4B kInk{54, 54, 54, 255};
}  // namespace

// The label is as wide as the picture and anchored at its left middle, so centring is done by the
// text alignment and drop is measured to the middle of the text. On a picture 400 high, a drop of
// 50 puts that middle at y 350.
void addHeading(engine::Node* picture, const std::string& text, float drop) {
  const engine::Size size = picture->getContentSize();
  engine::Label* title = Manager::getCommonLbl2(28);
  title->setDimensions(size.width, 40);
  title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  title->enableOutline(kInk, 2);
  title->enableShadow(kInk, {1, -1}, 0);
  title->setString(text);
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(0, size.height - drop);
  picture->addChild(title, 1);
}

void showGainItemPop(engine::Node* owner, int tag, const std::string& heading, const FieldMap& reward,
                     std::function<void()> onOk) {
  Manager::playSE("se_rank_up", false);
  // At most one popup stands per tag. A replaced popup goes without its onOk being run.
  if (engine::Node* old = owner->getChildByTag(tag)) old->removeFromParent();
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  engine::Node* shade = engine::LayerColor::create(popup::kDimColor, screen.width, screen.height);
  popup::addTouchBarrier(shade);
  owner->addChild(shade, kTopZ, tag);
  // The button and picture sit on this inner node so that scaleIn moves them alone, while the
  // dimming layer covers the screen at full size from the start.
  engine::Node* content = engine::Node::create();
  shade->addChild(content);
  engine::Node* picture = settingsframe::picture("image/mission/popup_mission_get.png");
  picture->setPosition(screen.width / 2, screen.height / 2);
  content->addChild(picture);
  const engine::Size size = picture->getContentSize();
  addHeading(picture, heading, kHeadingDrop);
  engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(reward, "ITEM_TYPE").asInt(),
                                                                 fieldOf(reward, "ITEM_ID").asInt(), kIconSize, "");
  icon->setPosition(size.width / 2, kIconY);
  picture->addChild(icon, 1);
  engine::Label* count = Manager::getCommonLbl(19);
  count->setDimensions(size.width, 30);
  count->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  count->setTextColor(kInk);
  count->setAnchorPoint({0, 0.5f});
  count->setString(engine::formatText("×%d", fieldOf(reward, "ITEM_NUM").asInt()));
  count->setPosition(0, kCountY);
  picture->addChild(count, 1);
  // The callback outlives this call, so it holds copies of tag and onOk, and owner as a plain
  // pointer. The layer is removed before onOk runs: onOk may open the next popup under the same
  // tag, and removing afterwards would take that new one away.
  popup::addButton(content, "image/system/btn_ok.png", {screen.width / 2, kOkY}, [owner, tag, onOk] {
    Manager::playSE(Manager::kSeNegative, false);
    if (engine::Node* layer = owner->getChildByTag(tag)) layer->removeFromParent();
    if (onOk) onOk();
  });
  popup::scaleIn(content);
}

}  // namespace missionpopup
