/*
 * Assembles popups from shared pieces and looks up the counts and price they need. open() claims
 * the scene's isPopupOpen flag and returns the frame and picture, the add functions hang numbers,
 * heading and buttons on those, and close() removes the popup and releases the flag. Each
 * successful open() needs its close(), or later calls to open() are refused.
 */
#include "framework/UsePopupParts.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "framework/Base.h"
#include "framework/Ui.h"

namespace usepopup {

namespace {
constexpr engine::Size kNumberBox{100, 30};
constexpr int kNumberZ = 4;
constexpr float kButtonSpread = 100;
constexpr float kItemPictureDrop = 120;
constexpr float kItemHeadingDrop = 58;
}  // namespace

Opened open(Base& scene, int tag, const std::string& picture) {
  // On refusal the picture is null. Callers have to test it before going on, since addNumber() and
  // addItemHeading() use the picture unchecked.
  if (scene.isPopupOpen) return {};
  scene.isPopupOpen = true;
  Opened opened;
  opened.frame = popup::open(&scene, tag, {30, 30, 30, kDimAlpha});
  opened.picture = ui::sprite(Manager::getPathServerImage(picture));
  opened.picture->setPosition(scene.visibleSize.width / 2, scene.visibleSize.height / 2);
  opened.frame.content->addChild(opened.picture);
  popup::scaleIn(opened.frame.content);
  return opened;
}

void close(Base& scene, int tag) {
  scene.removeChildByTag(tag);
  // The flag is cleared whether or not the tag was found, so calling this after a refused open()
  // would release the flag that another popup holds.
  scene.isPopupOpen = false;
}

void addNumber(engine::Node* picture, int value, const engine::Vec2& at, const char* color) {
  engine::Label* label = Manager::getCommonLbl(18);
  label->setDimensions(kNumberBox.width, kNumberBox.height);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setTextColor(Manager::hexToColor(color, 255));
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(at);
  label->setString(std::to_string(value));
  picture->addChild(label, kNumberZ);
}

void addNoYes(Base& scene, const popup::Frame& frame, float drop, std::function<void()> onNo, std::function<void()> onYes) {
  // With a visible size of 960 x 640 and a drop of 170, the row lies at y 150, with no at x 380
  // and yes at x 580.
  const engine::Vec2 centre(scene.visibleSize.width / 2, scene.visibleSize.height / 2 - drop);
  popup::addButton(frame.content, "image/system/btn_no.png", {centre.x - kButtonSpread, centre.y}, std::move(onNo));
  popup::addButton(frame.content, "image/system/btn_yes.png", {centre.x + kButtonSpread, centre.y}, std::move(onYes));
}

void addItemHeading(engine::Node* picture, int itemId) {
  const engine::Size size = picture->getContentSize();
  engine::Node* item = ui::sprite(Manager::getPathServerItem(itemId));
  item->setPosition(size.width / 2, size.height - kItemPictureDrop);
  picture->addChild(item);
  ui::addPopupHeading(picture, fieldOf(DataMaster::getInstance()->getSubItemData(itemId), "NAME").asString());
  // The heading helper returns nothing, so its label is picked up as the picture's last child;
  // adding another child between the two calls would make this miss it. On a picture 400 high the
  // heading moves to y 342, above the item at 280.
  if (auto* heading = dynamic_cast<engine::Label*>(picture->getChildren().back())) {
    heading->setPositionY(size.height - kItemHeadingDrop);
  }
}

int heldCount(int itemId) {
  const FieldMap row = DataUser::getInstance()->userItem_get(itemId);
  return row.empty() ? 0 : fieldOf(row, "ITEM_NUM").asInt();
}

int jewelsHeld() {
  const DataUser* user = DataUser::getInstance();
  return user->userCandy + user->userFreeCandy;
}

FieldMap jewelPrice() {
  constexpr int kStatusValue = 0;
  constexpr int kJewels = 2;
  return {{"ITEM_TYPE", kStatusValue}, {"ITEM_ID", kJewels}, {"ITEM_NUM", kJewelPrice}};
}

}  // namespace usepopup
