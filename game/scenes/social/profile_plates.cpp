// The name plates of the profile: the plate on the card and, on the own profile, the plate
// window with its sideways list of every plate. A plate that is not owned shows how to get
// it and cannot be chosen; the chosen plate is kept only once the server has taken it.
#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/CardGrid.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/NodeCommonSlider.h"
#include "widgets/social/NodeGameProfile.h"

namespace {

constexpr const char* kNoPlate = "image/another/plate_no.png";
constexpr engine::Vec2 kCardPlateAt{78, 474};
constexpr engine::Color4B kWindowShade{30, 30, 30, 200};
constexpr int kPlateRows = 3;
constexpr engine::Size kCell{150, 110};
constexpr float kTopRowY = 275;
constexpr float kListHeight = 340;
constexpr float kListMargin = 10;
constexpr float kListBottom = 168;
constexpr float kShieldSize = 800;
// The shifts are taken from the middle of the screen, with kSideShift subtracted for the back and
// left buttons and added for the right one. kListBottom, kOkY and kSliderY are plain y positions
// instead.
constexpr float kSideShift = 488;
constexpr float kHeaderShift = 328;
constexpr float kTopRowRise = 270;
constexpr float kFrameDrop = 40;
constexpr engine::Vec2 kTextAt{140, 95};
constexpr float kTextWidth = 700;
constexpr float kOkShift = 348;
constexpr float kOkY = 100;
constexpr float kSliderShift = -402;
constexpr float kSliderY = 52;
constexpr float kCloseSeconds = 0.1f;
// The list and its shields share kListZ, so the shields cover the list only because they are added
// after it. The buttons at kFrontZ stay above the shields and can still be tapped.
constexpr int kFrontZ = 3;
constexpr int kListZ = 1;
constexpr int kSliderZ = 2;

// A record whose ITEM_NUM is 0 does not count as owned, and an empty item list owns nothing.
bool owns(const FieldMapList& items, int plateId) {
  return std::any_of(items.begin(), items.end(), [plateId](const FieldMap& item) {
    return fieldOf(item, "ITEM_ID").asInt() == plateId && fieldOf(item, "ITEM_NUM").asInt() > 0;
  });
}

engine::Node* addImage(engine::Node* parent, const char* image, const engine::Vec2& at, int z) {
  engine::Node* node = ui::sprite(Manager::getPathServerImage(image));
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

engine::Node* addButton(engine::Node* parent, const char* image, const engine::Vec2& at, ui::TapCallback onTap) {
  engine::Node* button = ui::imageButton(Manager::getPathServerImage(image), std::move(onTap));
  button->setPosition(at);
  parent->addChild(button, kFrontZ);
  return button;
}

}  // namespace

// IS_GET is worked out here once, and both the list and the tap handler read it rather than search
// the items again. A plate gained later counts as owned only after this has run again.
void NodeGameProfile::initPlates() {
  userPlates = DataUser::getInstance()->userPlateItem_get();
  plates = DataMaster::getInstance()->getPlate();
  for (FieldMap& plate : plates) plate["IS_GET"] = owns(userPlates, fieldOf(plate, "ID").asInt()) ? 1 : 0;
  plateScrollX = 0;
}

// The placeholder covers two cases: a plate that is not owned, and an owned one for which the path
// lookup gives an empty string.
std::string NodeGameProfile::platePicture(int plateId, bool owned) {
  const std::string plate = owned ? Manager::getPathServerPlate(plateId) : "";
  return plate.empty() ? Manager::getPathServerImage(kNoPlate) : plate;
}

// This is the baseline of the window: the selection starts from it, falls back to it, and is sent
// only when it differs from it.
int NodeGameProfile::profilePlateId() const { return fieldOf(profile, "plateid").asInt(); }

// On another player's profile this is a plain sprite, which is why showProfilePlate checks
// isOwnProfile before it treats plateButton as a button. The picture is asked for as owned, since
// userPlates holds the local user's items and cannot answer for another player.
void NodeGameProfile::addPlate(engine::Node* frame) {
  const std::string picture = platePicture(profilePlateId(), true);
  plateButton = isOwnProfile ? ui::imageButton(picture, [this](engine::Ref* s) { onPlate(s); }) : ui::sprite(picture);
  plateButton->setPosition(kCardPlateAt);
  frame->addChild(plateButton, 2);
}

// The player's record holds the plate the server took; the card shows it.
void NodeGameProfile::showProfilePlate() {
  if (!isOwnProfile || !plateButton) return;
  const int accepted = fieldOf(DataUser::getInstance()->userInfo_get(), "PLATE_ID").asInt();
  // With no change the picture is left alone. Otherwise the profile is updated along with the
  // button, so that the next window opens on the new plate.
  if (accepted == profilePlateId()) return;
  profile["plateid"] = std::to_string(accepted);
  ui::setButtonImage(ui::buttonItem(plateButton), platePicture(accepted, true));
}

void NodeGameProfile::onPlate(engine::Ref* sender) {
  // An open window is found by its tag, which keeps a second tap on the card from building another
  // one.
  if (getChildByTag(kPlateWindowTag)) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const popup::Frame frame = popup::open(this, kPlateWindowTag, kWindowShade);
  plateWindowShade = frame.dim;
  plateWindow = frame.content;
  addImage(plateWindow, "image/another/header_plate.png", {w / 2 - kHeaderShift, h / 2 + kTopRowRise}, kFrontZ);
  addButton(plateWindow, "image/system/btn_back.png", {w / 2 - kSideShift, h / 2 + kTopRowRise},
            [this](engine::Ref* s) { onBackToProfile(s); });
  engine::Node* board = addImage(plateWindow, "image/another/frame_plate.png", {w / 2, h / 2 - kFrameDrop}, 0);
  plateTextLabel = Manager::getCommonLbl(22);
  plateTextLabel->setTextColor(Manager::hexToColor("363636", 255));
  plateTextLabel->setDimensions(kTextWidth, 30);
  plateTextLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  plateTextLabel->setPosition(kTextAt);
  board->addChild(plateTextLabel, 1);
  addButton(plateWindow, "image/system/btn_ok1.png", {w / 2 + kOkShift, kOkY}, [this](engine::Ref* s) { onPlateSave(s); });
  // The selection and the text label must both be ready before addPlateList, which marks the
  // button whose id equals selectedPlateId and writes that plate's DESC into the label.
  selectedPlateId = profilePlateId();
  addPlateList(w);
  addPlateControls(w, h);
  popup::scaleIn(plateWindow);
}

void NodeGameProfile::addPlateList(float w) {
  // Rounds up to whole columns of three: 7 plates give (7 + 2) / 3 = 3 columns and a width of 10 +
  // 150 * 3 = 460. The width is then raised to platePageWidth if it is smaller, so the scroll
  // range cannot fall below zero.
  const auto columns = static_cast<float>((plates.size() + kPlateRows - 1) / kPlateRows);
  const engine::Size inner{std::max(kListMargin + kCell.width * columns, platePageWidth), kListHeight};
  engine::Node* list = engine::Node::create();
  list->setContentSize(inner);
  plateButtons.clear();
  for (size_t i = 0; i < plates.size(); ++i) {
    const FieldMap& plate = plates[i];
    const int id = fieldOf(plate, "ID").asInt();
    auto* button = NodeCommonScrollButton::createWithParams(platePicture(id, fieldOf(plate, "IS_GET").asInt() == 1),
                                                            [this](engine::Ref* s) { onPlateSelected(s); });
    button->setEffectEnable(false);
    // The tag is the index into plates, which onPlateSelected uses to find the record, so plates
    // must keep its order while the window is open.
    button->setTag(static_cast<int>(i));
    // Plates fill each column downwards before the next begins. Index 4 lands in column 1, row 1,
    // at x = 150 + 75 = 225 and y = 275 - 110 = 165.
    const auto column = static_cast<float>(i / kPlateRows);
    const auto row = static_cast<float>(i % kPlateRows);
    button->setPosition(kCell.width * column + kCell.width / 2, kTopRowY - kCell.height * row);
    const bool inUse = id == selectedPlateId;
    // Every button carries both marks, hidden unless its plate is in use. Taps move the
    // kPlateSelectTag mark, while the kPlateSelectedTag one stays on the plate that was in use
    // when the window opened.
    for (const auto& [image, tag] : {std::pair{"image/another/frame_select.png", kPlateSelectTag},
                                     std::pair{"image/another/frame_selected.png", kPlateSelectedTag}}) {
      engine::Node* mark = ui::sprite(Manager::getPathServerImage(image));
      mark->setVisible(inUse);
      button->addChild(mark, kFrontZ, tag);
    }
    if (inUse) plateTextLabel->setString(fieldOf(plate, "DESC").asString());
    list->addChild(button);
    plateButtons.push_back(button);
  }
  plateScroll = ui::sidewaysWindow({platePageWidth, kListHeight}, [this] { onPlateScroll(); });
  plateScroll->setPosition((w - platePageWidth) / 2, kListBottom);
  plateScroll->setInnerContainerSize(inner);
  plateScroll->addChild(list);
  plateScroll->jumpToLeft();
  plateWindow->addChild(plateScroll, kListZ);
  // Plates scrolled out of the window lie under these and take no tap.
  const float middle = visibleSize.height / 2;
  // Each shield is centred half its size outside the list, so its inner edge meets the list's
  // edge. With the list starting at x = 100, the left shield is centred at -300 and spans -700 to
  // 100.
  for (const float x : {plateScroll->getPositionX() - kShieldSize / 2,
                        plateScroll->getPositionX() + platePageWidth + kShieldSize / 2}) {
    engine::Node* shield = ui::invisibleButton({kShieldSize, kShieldSize}, [](engine::Ref*) {}, engine::Node::INVALID_TAG);
    shield->setPosition(x, middle);
    plateWindow->addChild(shield, kListZ);
  }
}

void NodeGameProfile::addPlateControls(float w, float h) {
  plateSlider = NodeCommonSlider::createWithParentNode(
      this, {{"TYPE", 0},
             {"WIDTH", 800},
             {"HEIGHT", 17},
             {"IMAGE_NAME", Manager::getPathServerImage("image/another/bar_scroll.png")},
             {"DEFAULT", 0}});
  plateSlider->setPosition(w / 2 + kSliderShift, kSliderY);
  plateWindow->addChild(plateSlider, kSliderZ);
  addButton(plateWindow, "image/another/btn_left.png", {w / 2 - kSideShift, h / 2 - kFrameDrop},
            [this](engine::Ref* s) { onLeft(s); });
  addButton(plateWindow, "image/another/btn_right.png", {w / 2 + kSideShift, h / 2 - kFrameDrop},
            [this](engine::Ref* s) { onRight(s); });
}

// The container moves to negative x as the list is scrolled on, so its position is negated to get
// the offset. With an inner width of 1210, a page of 800 and x at -205, the slider gets 205 / 410
// = 0.5. A list that fits the page has a range of 0 and sets the slider to 0 instead of dividing.
void NodeGameProfile::onPlateScroll() {
  if (!plateScroll) return;
  const float width = plateScroll->getInnerContainerSize().width;
  plateScrollX = -plateScroll->getInnerContainerPosition().x;
  engine::log("CONTAINER_MOVED  ---%f / %f   %f", plateScrollX, width, platePageWidth);
  const float range = width - platePageWidth;
  plateSlider->setValue(range > 0 ? plateScrollX / range : 0);
}

void NodeGameProfile::onLeft(engine::Ref* sender) { turnPlatePage(sender, -1); }

void NodeGameProfile::onRight(engine::Ref* sender) { turnPlatePage(sender, 1); }

void NodeGameProfile::turnPlatePage(engine::Ref* sender, int direction) {
  if (!plateWindow) return;
  Manager::playSE("se_swipe", false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // The turn starts from the offset last noted by onPlateScroll, so dragging the list and pressing
  // the arrows can be mixed.
  cardgrid::turnPage(plateScroll, plateScrollX, direction);
}

// The window's buttons stay under the finger while it shrinks away; closed, they do nothing.
void NodeGameProfile::onPlateSelected(engine::Ref* sender) {
  if (!plateWindow) return;
  Manager::playSE(Manager::kSeNegative, false);
  auto* tapped = dynamic_cast<engine::Node*>(sender);
  if (!tapped) return;
  for (engine::Node* button : plateButtons) button->getChildByTag(kPlateSelectTag)->setVisible(button == tapped);
  const FieldMap& plate = plates[static_cast<size_t>(tapped->getTag())];
  const bool owned = fieldOf(plate, "IS_GET").asInt() == 1;
  plateTextLabel->setString(fieldOf(plate, owned ? "DESC" : "CONDITION").asString());
  // Tapping a plate that is not owned moves the frame and shows its CONDITION, but resets the
  // selection to the plate on the card, even if an owned one was tapped before. OK then sends
  // nothing.
  selectedPlateId = owned ? fieldOf(plate, "ID").asInt() : profilePlateId();
}

// The window closes at once, without waiting for the server's reply.
void NodeGameProfile::onPlateSave(engine::Ref* sender) {
  if (!plateWindow) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // The card changes on the server's answer ("onPostUserInfoComplete"); a refusal keeps it.
  if (selectedPlateId != profilePlateId()) DataServer::getInstance()->postUserInfoWithPlate(selectedPlateId);
  closePlateWindow();
}

void NodeGameProfile::onBackToProfile(engine::Ref* sender) {
  if (!plateWindow) return;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  closePlateWindow();
}

// The members are cleared before the shrinking ends, because the handlers of the window's controls
// test plateWindow or plateScroll and return when they are null. The shade is kept in a local for
// the callback, which runs after plateWindowShade has been emptied. The action has to start before
// plateWindow is set to null.
void NodeGameProfile::closePlateWindow() {
  engine::Node* shade = plateWindowShade;
  plateWindowShade = nullptr;
  plateButtons.clear();
  plateScroll = nullptr;
  plateSlider = nullptr;
  plateTextLabel = nullptr;
  plateWindow->runAction(engine::Sequence::create(engine::ScaleTo::create(kCloseSeconds, 0),
                                                  engine::CallFunc::create([this, shade] { removeChild(shade); })));
  plateWindow = nullptr;
}
