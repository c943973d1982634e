#include "widgets/NodeCommonCharaButton.h"

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/FileUtils.h"
#include "framework/Ui.h"

namespace {

constexpr int kIconKind = 0;
constexpr int kLargeCardKind = 10;
constexpr int kSmallCardKind = 11;
constexpr int kLargeShadowKind = 100;
constexpr int kSmallShadowKind = 101;
constexpr int kFrameBehind = 1;
constexpr int kFrameInFront = 2;
constexpr float kLargeCardTop = 625;
constexpr float kSmallCardTop = 250;
constexpr const char* kNoIcon = "image/another/icon_noget.png";

engine::Node* cardWithShadow(int charaId, int evolution, int shadowKind, int cardKind, float top, int cardTag) {
  engine::Node* shadow = ui::sprite(Manager::getPathServerCharaImage(charaId, evolution, shadowKind));
  engine::Node* card = ui::sprite(Manager::getPathServerCharaImage(charaId, evolution, cardKind));
  card->setAnchorPoint(engine::Vec2(0, 1));
  card->setPosition(0, top);
  shadow->addChild(card, 0, cardTag);
  return shadow;
}

// Scaled to the width, centred in the panel; returns the scale used.
float addCentred(engine::Node* panel, engine::Node* picture, float size, float scale = 0) {
  const float width = picture->getContentSize().width;
  const float used = scale > 0 ? scale : (width > 0 ? size / width : 1);
  picture->setScale(used);
  picture->setPosition(size / 2, size / 2);
  panel->addChild(picture);
  return used;
}

}  // namespace

engine::Node* NodeCommonCharaButton::createFriendIcon(int charaId, int evolution, float size) {
  const FieldMap chara = DataMaster::getInstance()->getCharaData(charaId);
  const int type = fieldOf(chara, "TYPE").asInt();
  const int rarity = fieldOf(chara, "RARE").asInt();
  engine::Node* panel = engine::Node::create();
  panel->setContentSize(engine::Size(size, size));
  const float frameScale =
      addCentred(panel, ui::sprite(Manager::getPathServerCharaFrame(type, rarity, kFrameBehind)), size);
  std::string icon = Manager::getPathServerCharaImage(charaId, evolution, kIconKind);
  if (!engine::FileUtils::getInstance().isFileExist(icon)) icon = kNoIcon;
  addCentred(panel, ui::sprite(icon), size);
  addCentred(panel, ui::sprite(Manager::getPathServerCharaFrame(type, rarity, kFrameInFront)), size, frameScale);
  return panel;
}

engine::Node* NodeCommonCharaButton::createCardWithShadow(int charaId, int evolution) {
  return cardWithShadow(charaId, evolution, kLargeShadowKind, kLargeCardKind, kLargeCardTop, kLargeCardTag);
}

engine::Node* NodeCommonCharaButton::createCardWithShadowMini(int charaId, int evolution) {
  return cardWithShadow(charaId, evolution, kSmallShadowKind, kSmallCardKind, kSmallCardTop, engine::Node::INVALID_TAG);
}
