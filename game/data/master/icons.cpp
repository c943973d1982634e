// Icon files of rewards, items and cards.
#include <cstdio>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"

namespace mr = masterrows;

namespace {

constexpr const char* kCoinIcon = "image/system/icon_coin.png";
constexpr const char* kJewelIcon = "image/system/icon_juel.png";
constexpr const char* kFriendPointIcon = "image/system/icon_friendpoint.png";
constexpr const char* kStoryPointIcon = "image/system/icon_storypoint.png";
constexpr const char* kPlaceholder = "image/btn_dmy.png";
constexpr const char* kCardNotOwned = "image/another/icon_noget.png";
// The base values are the widths at which a picture is drawn at scale 1; getIconImagePath divides
// the wanted size by one of them.
constexpr float kCardIconBase = 127;
constexpr float kSmallItemBase = 90;
constexpr float kLargeItemBase = 94;
constexpr float kRewardCardWidth = 36;
constexpr int kFramePart = 2;
// Marks that no size was asked for. getRewadIconSprite compares with this exact value.
constexpr float kNoSize = -1;

// Cards come under type 2 and also under 101 to 104; these get the card picture and a frame.
bool isCardType(int type) { return type == 2 || (type >= 101 && type <= 104); }

std::string cardIconPath(int id) { return Manager::getPathServerCharaImage(id, 0, 0); }

// The format must take two whole numbers, first the type and then the id.
std::string itemPath(const char* format, int type, int id) {
  char relative[96];
  std::snprintf(relative, sizeof relative, format, type, id);
  return Manager::getPathServerImage(relative);
}

bool exists(const std::string& path) {
  return !path.empty() && !engine::FileUtils::getInstance().fullPathForFilename(path).empty();
}

bool namesPicture(const std::string& fileName) { return !namesNothing(fileName); }

}  // namespace

// For type 0 the id names a currency, and an id not listed, such as 1, shows the coin. For type 2
// the id names a card. Any other type gets the placeholder.
std::string DataMaster::getRewadIconFile(int type, int id) {
  if (type == 0) {
    switch (id) {
      case 2:
      case 3: return kJewelIcon;
      case 4:
      case 5: return kPlaceholder;
      case 6: return kFriendPointIcon;
      case 7: return kStoryPointIcon;
      default: return kCoinIcon;
    }
  }
  if (type == 2) {
    const std::string icon = cardIconPath(id);
    // A card picture that is not present as a file is replaced here, so the returned path can be
    // loaded as it is.
    return exists(icon) ? icon : kCardNotOwned;
  }
  return kPlaceholder;
}

std::string DataMaster::getRewadIconFile(int id) { return getRewadIconFile(0, id); }

FieldMap DataMaster::getIconImagePath(int type, int id, float size, const std::string& fileName) {
  // Up to and including size 90 the small pictures are used, above that the larger ones made for
  // 94. Size 45 gives 45 / 90 = 0.5, and size 94 gives 94 / 94 = 1.
  const bool small = size <= kSmallItemBase;
  std::string path;
  float base = small ? kSmallItemBase : kLargeItemBase;
  if (isCardType(type)) {
    path = cardIconPath(id);
    base = kCardIconBase;
  } else if (type == 6 || type == 7) {
    // Types 6 and 7 have a single picture each, numbered 1, whatever the id is.
    path = itemPath(small ? "image/item/item%d_%d.png" : "image/item/item94_%d_%d.png", type, 1);
  } else {
    path = itemPath(small ? "image/item/item%d_%d.png" : "image/item/item94_%d_%d.png", type, id);
  }
  // A given file name replaces the path but not the base, so the scale still follows from the type
  // and size.
  if (namesPicture(fileName)) {
    path = Manager::getPathServerImage("image/item/" + fileName + ".png");
  }
  // The keys are read back under exactly these spellings in getIconSprite, so a change has to be
  // made in both places.
  return {{"itemFileName", path}, {"scale", size / base}, {"isFileExits", exists(path)}};
}

engine::Sprite* DataMaster::getRewadIconSprite(int type, int id, float size) {
  engine::Sprite* icon = engine::Sprite::create(getRewadIconFile(type, id));
  const float width = icon->getContentSize().width;
  // Without a width there is nothing to scale by, and the divisions below would be by zero.
  if (width <= 0) {
    return icon;
  }
  if (size != kNoSize) {
    icon->setScale(size / width);
  } else if (type == 2) {
    // A card without a requested size is brought to a width of 36; other types then keep their
    // natural size.
    icon->setScale(kRewardCardWidth / width);
  }
  return icon;
}

engine::Sprite* DataMaster::getIconSprite(int type, int id, float size, const std::string& fileName) {
  const FieldMap look = getIconImagePath(type, id, size, fileName);
  const bool found = fieldOf(look, "isFileExits").asBool();
  // When the file is missing, the placeholder is drawn with the scale worked out for the missing
  // picture.
  engine::Sprite* icon = engine::Sprite::create(found ? fieldOf(look, "itemFileName").asString() : kPlaceholder);
  icon->setScale(fieldOf(look, "scale").asFloat());
  // The frame is added only around a real card picture, never around the placeholder.
  if (found && isCardType(type)) {
    const FieldMap card = getCharaData(id);
    engine::Sprite* frame = engine::Sprite::create(
        Manager::getPathServerCharaFrame(fieldOf(card, "TYPE").asInt(), fieldOf(card, "RARE").asInt(), kFramePart));
    const engine::Size iconSize = icon->getContentSize();
    // Half the icon's content size is its middle, so a 127 by 127 icon has its frame at 63.5,
    // 63.5.
    frame->setPosition(iconSize.width / 2, iconSize.height / 2);
    icon->addChild(frame);
  }
  return icon;
}
