#include "scenes/live/select/SelectParts.h"

#include "data/master/DataMaster.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "app/Manager.h"
#include "scenes/story/StoryListFrame.h"
#include "widgets/NodeCommonCharaButton.h"

namespace selectparts {
namespace {
constexpr engine::Color4B kOutline{0, 46, 70, 255};
constexpr int kLevelSize = 16;
}  // namespace

const char* levelBack(int type) {
  return type == 2 ? "image/live/img_levelback_cool.png"
         : type == 3 ? "image/live/img_levelback_fine.png"
                     : "image/live/img_levelback_cute.png";
}

const char* typeIcon(int type) {
  switch (type) {
    case 1: return "image/live/icon_cute.png";
    case 2: return "image/live/icon_cool.png";
    case 3: return "image/live/icon_fine.png";
    default: return "image/live/icon_all.png";
  }
}

engine::Node* cardIcon(int charaId, int status, int level, float size, float levelDrop) {
  engine::Node* icon = NodeCommonCharaButton::createFriendIcon(charaId, status, size);
  icon->setAnchorPoint({0.5f, 0.5f});
  const engine::Vec2 at(size / 2, size / 2 - levelDrop);
  const int type = fieldOf(DataMaster::getInstance()->getCharaData(charaId), "TYPE").asInt();
  storylist::addPicture(icon, levelBack(type), at, 1);
  engine::Label* label = Manager::getCommonLbl2(kLevelSize);
  label->enableOutline(kOutline, 2);
  label->setString(engine::formatText("Lv%d", level));
  label->setPosition(at);
  icon->addChild(label, 2);
  return icon;
}

}  // namespace selectparts
