/*
 * Builds a girl's profile sheet and spends story points to remove the masks over its frames. init
 * takes the girl from DataUser and the rows from DataMaster; setUpUi then lays out the panel,
 * setUpList counts the masks while placing the covers, and the percent label is filled from those
 * counts. A tap on a frame runs through onSelect, showOpenPopup, uncover and openMask, with the
 * stored change made before the mask fades, so a refusal leaves the sheet as it was. Progress per
 * frame stays in DataUser and is read there for each decision; the two mask counters serve the
 * label.
 */
#include "scenes/story/NodeGameStoryPersonalProfile.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr engine::Size kColumn{584, 445};
constexpr float kFrameX = 267;
// Added below each frame, the last one included, so two frames 400 high need a column of 824.
constexpr float kFrameGap = 12;
constexpr float kColumnShiftX = -26;
constexpr float kColumnDrop = 295;
constexpr engine::Color3B kScrollBarColour{178, 178, 178};
constexpr int kMaskZ = 2;
// A mask's tag is its MASK_ID plus 1000 times its frame: mask 2 of frame 3 has tag 3002. MASK_ID
// has to stay below 1000, or masks of neighbouring frames would share tags and openMask could fade
// the wrong one.
constexpr int kMaskTagStep = 1000;
constexpr int kButtonsZ = 3;
constexpr int kStandPicture = 20;
constexpr float kStandShiftX = 560;
constexpr float kStandDrop = 44;
constexpr int kPercentSize = 32;
constexpr engine::Size kPercentBox{162, 50};
constexpr int kPercentOutline = 3;
constexpr engine::Color4B kDim{30, 30, 30, 178};
constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr float kMaskFadeSeconds = 0.5f;
constexpr float kMaskWaitSeconds = 0.5f;
constexpr int kProfileRewardPopup = 20;
constexpr const char* kOpenedSe = "se_mission_clear";
constexpr const char* kParticle = "particle/open_lock2.plist";

// Girl 2 to 8 each have their colour; any other girl (1) the last.
const char* outlineOf(int girl) {
  // Indexed by the girl number itself, so girl 2 takes entry 2, "00b2f7". A number outside 2 to 8
  // takes entry 0; entry 1 only fills the gap so that the other indices line up.
  constexpr const char* kColours[] = {"ff3559", "ff3559", "00b2f7", "ff8d1d", "5f6aff", "ff54f9", "fda100", "ba52ff", "00d0f1"};
  return girl >= 2 && girl <= 8 ? kColours[girl] : kColours[0];
}

// One control's position in both layouts. The name is the key under which setPositions stores the
// result and setUpUi looks it up, so the two must match exactly.
struct Place {
  const char* name;
  engine::Vec2 normal;  // x, and y from the middle of the screen
  engine::Vec2 wide;    // x, and y from the top of the screen
};
// On a screen 640 high both columns give the same y: btn_ok lands at 320 - 271 = 49 and at 640 -
// 591 = 49. In each entry the wide x is 125 larger than the normal one.
constexpr Place kPlaces[] = {{"lbl_open_percent", {0, 200}, {125, -120}},
                             {"btn_change", {78, 116}, {203, -204}},
                             {"btn_voice1", {83, 6}, {208, -314}},
                             {"btn_voice2", {83, -104}, {208, -424}},
                             {"btn_ok", {103, -271}, {228, -591}}};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Frames are numbered from 1, so the highest id doubles as the frame count. Ids 1, 1, 2 and 4 give
// 4, and setUpList then loads a picture for frame 3 too. No rows give 0.
int highestFrame(const FieldMapList& rows) {
  int highest = 0;
  for (const FieldMap& row : rows) highest = std::max(highest, intOf(row, "FRAME_ID"));
  return highest;
}

}  // namespace

// The ratio is capped at 1 before scaling, so the result stays at or below 100 even if uncovered
// exceeds total. 5 of 8 is 62.5 and becomes 63; a total of 0 gives 0 instead of a division by
// zero.
int NodeGameStoryPersonalProfile::percentOf(int uncovered, int total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::round(std::min(static_cast<double>(uncovered) / total, 1.0) * 100));
}

// Needs no panel, so a list can show the figure for a girl whose sheet is not open. It must count
// the way setUpList does, or the list and the sheet would show different percentages.
int NodeGameStoryPersonalProfile::openPercent(int girl, const FieldMapList& profileRows) {
  DataUser* user = DataUser::getInstance();
  const int frames = highestFrame(profileRows);
  int total = 0;
  int uncovered = 0;
  for (const FieldMap& row : profileRows) {
    const int frame = intOf(row, "FRAME_ID");
    // setUpList starts at frame 1, so rows with a lower FRAME_ID are left out of the total here as
    // well.
    if (frame < 1 || frame > frames) continue;
    ++total;
    // PROGRESS is the highest uncovered MASK_ID of the frame: with PROGRESS 2, masks 1 and 2 count
    // as uncovered and mask 3 does not.
    if (intOf(row, "MASK_ID") <= intOf(user->userPersonalProfileProgress_get(girl, frame), "PROGRESS")) ++uncovered;
  }
  return percentOf(uncovered, total);
}

NodeGameStoryPersonalProfile* NodeGameStoryPersonalProfile::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryPersonalProfile>();
  if (panel) panel->parentScene = scene;
  return panel;
}

// The order matters: setUpUi builds image paths from girl and covers from profileRows, both of
// which initValues fills.
bool NodeGameStoryPersonalProfile::init() {
  if (!BaseNode::init()) return false;
  getSize();
  initValues();
  setUpUi();
  return true;
}

// The counters go back to zero here because setUpList only adds to them.
void NodeGameStoryPersonalProfile::initValues() {
  girl = DataUser::getInstance()->personalStoryId;
  costumeIndex = totalMasks = uncoveredMasks = 0;
  standRow = DataMaster::getInstance()->getProfileStand(girl);
  profileRows = DataMaster::getInstance()->getProfileData();
}

void NodeGameStoryPersonalProfile::setPositions() {
  positionTable.clear();
  const bool wide = DataUser::getInstance()->isWideScreen == 1;
  for (const Place& place : kPlaces) {
    // Wide screens measure y down from the top edge, others from the middle, hence the negative y
    // values in the wide column.
    positionTable[place.name] = wide ? engine::Vec2(place.wide.x, visibleSize.height + place.wide.y)
                                     : engine::Vec2(place.normal.x, visibleSize.height / 2 + place.normal.y);
  }
}

// The index counts from 0 while the row's columns count from 1, so costume 0 reads "stand1".
std::string NodeGameStoryPersonalProfile::standOf(int index) const {
  const int chara = fieldOf(standRow, engine::formatText("stand%d", index + 1)).asInt();
  return Manager::getPathServerCharaImage(chara, 0, kStandPicture);
}

// One field of the row is not a costume, so a row of four fields means three costumes. The floor
// of 1 covers an empty row and keeps the modulo in onCostume from dividing by zero.
int NodeGameStoryPersonalProfile::costumeCount() const { return std::max(1, static_cast<int>(standRow.size()) - 1); }

void NodeGameStoryPersonalProfile::setUpUi() {
  storylist::addLayer(*this);
  engine::Node* background =
      ui::sprite(Manager::getPathServerImage(engine::formatText("image/story/profile/girl%d/bg_profile.png", girl)));
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  panelLayer->addChild(background, 0);
  // Fills the table before the first gcp lookup below, which takes its place by name.
  setPositions();
  percentLabel = Manager::getCommonLbl2(kPercentSize);
  percentLabel->setDimensions(kPercentBox.width, kPercentBox.height);
  percentLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  percentLabel->setTextColor(Manager::hexToColor("ffffff", 255));
  percentLabel->enableOutline(Manager::hexToColor(outlineOf(girl), 255), kPercentOutline);
  percentLabel->setPosition(gcp("lbl_open_percent"));
  panelLayer->addChild(percentLabel, 0);
  const auto button = [this](const char* image, const char* place, int tag, std::function<void(engine::Ref*)> onTap) {
    engine::Node* menu = ui::imageButton(Manager::getPathServerImage(image), std::move(onTap), tag);
    menu->setPosition(gcp(place));
    panelLayer->addChild(menu, kButtonsZ);
    slideLeftNodes.push_back(menu);
  };
  button("image/system/btn_ok.png", "btn_ok", engine::Node::INVALID_TAG, [this](engine::Ref* sender) { onBack(sender); });
  standPicture = ui::sprite(standOf(0));
  standPicture->setAnchorPoint({0, 0.5f});
  standPicture->setPosition(visibleSize.width / 2 - kStandShiftX, visibleSize.height / 2 - kStandDrop);
  panelLayer->addChild(standPicture, 1);
  slideLeftNodes.push_back(standPicture);
  button("image/story/profile/btn_change.png", "btn_change", engine::Node::INVALID_TAG,
         [this](engine::Ref* sender) { onCostume(sender); });
  // The tag, 1 or 2, is the number onVoice puts into the voice file's name.
  button("image/story/profile/btn_voice1.png", "btn_voice1", 1, [this](engine::Ref* sender) { onVoice(sender); });
  button("image/story/profile/btn_voice2.png", "btn_voice2", 2, [this](engine::Ref* sender) { onVoice(sender); });
  setUpList();
  // Has to follow setUpList, which does the counting; earlier, both counters would still be 0 and
  // the label would read 0.
  setOpenPercentLbl();
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Asks DataUser on every call instead of keeping a copy, so a decision after an uncovering is not
// made on a value held by the panel.
int NodeGameStoryPersonalProfile::progressOf(int frame) const {
  return intOf(DataUser::getInstance()->userPersonalProfileProgress_get(girl, frame), "PROGRESS");
}

// Works in two passes. The first adds up the picture heights, because the container's size and the
// top edge the frames hang from must be known before anything is placed; the second places each
// frame with its remaining masks and counts all masks, uncovered ones included.
void NodeGameStoryPersonalProfile::setUpList() {
  const int frameCount = highestFrame(profileRows);
  std::vector<std::string> pictures;
  float height = 0;
  for (int frame = 1; frame <= frameCount; ++frame) {
    pictures.push_back(Manager::getPathServerImage(engine::formatText("image/story/profile/girl%d/frame%d.png", girl, frame)));
    // This sprite is made only to measure the picture and is not added to any node.
    height += engine::Sprite::create(pictures.back())->getContentSize().height + kFrameGap;
  }
  frames = engine::Node::create();
  frames->setContentSize({kColumn.width, height});
  float y = height;
  for (int frame = 1; frame <= frameCount; ++frame) {
    NodeCommonScrollButton* button =
        NodeCommonScrollButton::createWithParams(pictures[static_cast<size_t>(frame - 1)], [this](engine::Ref* sender) {
          onSelect(sender);
        });
    button->setEffectEnable(false);
    const float frameHeight = engine::Sprite::create(pictures[static_cast<size_t>(frame - 1)])->getContentSize().height;
    const engine::Vec2 place(kFrameX, y - frameHeight / 2);
    button->setPosition(place);
    // Zero-based, so onSelect adds 1 to get the FRAME_ID back.
    button->setTag(frame - 1);
    frames->addChild(button, 0);
    const int progress = progressOf(frame);
    // Children with the same z are drawn in the order they were added, so walking the rows
    // backwards puts the earliest row's mask on top. With rows in rising MASK_ID, the mask to be
    // uncovered next is the one in view.
    for (auto row = profileRows.rbegin(); row != profileRows.rend(); ++row) {
      if (intOf(*row, "FRAME_ID") != frame) continue;
      ++totalMasks;
      const int maskId = intOf(*row, "MASK_ID");
      if (progress >= maskId) {
        ++uncoveredMasks;
        continue;
      }
      engine::Node* mask = ui::sprite(Manager::getPathServerImage(
          engine::formatText("image/story/profile/girl%d/frame%d", girl, frame) + engine::formatText("_mask%d.png", maskId)));
      // Button and masks are siblings inside frames, so the same centre point makes the mask cover
      // its frame and scroll along with it.
      mask->setPosition(place);
      frames->addChild(mask, kMaskZ, maskId + kMaskTagStep * frame);
    }
    // With two frames 400 high the column is 824: the first centre is at 624, y drops to 412, and
    // the second centre is at 212.
    y -= frameHeight + kFrameGap;
  }
  const engine::Vec2 at(visibleSize.width / 2 + kColumnShiftX, visibleSize.height / 2 - kColumnDrop);
  engine::ScrollView* view = storylist::addList(*this, frames, kColumn, at);
  view->setScrollBarAutoHideEnabled(false);
  view->setScrollBarColor(kScrollBarColour);
  storylist::addTapShields(*this, at, kColumn.height);
}

void NodeGameStoryPersonalProfile::setOpenPercentLbl() {
  percentLabel->setString(std::to_string(percentOf(uncoveredMasks, totalMasks)));
}

// Walks the rows in table order and targets the first mask of the tapped frame whose MASK_ID is
// above the progress; with progress 1, mask 1 is passed over and mask 2 is offered. This opens
// masks in sequence only while the rows are sorted by MASK_ID within a frame.
void NodeGameStoryPersonalProfile::onSelect(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  const int frame = dynamic_cast<engine::Node*>(sender)->getTag() + 1;
  const FieldMap* target = nullptr;
  for (const FieldMap& row : profileRows) {
    if (intOf(row, "FRAME_ID") != frame) continue;
    const int progress = progressOf(frame);
    if (progress >= intOf(row, "MASK_ID")) {
      isAnimating = false;
      continue;
    }
    engine::log("開放対象[%d][%s]必要[%d]  現在[%d]", intOf(row, "MASK_ID"), fieldOf(row, "TEXT").asString().c_str(),
                intOf(row, "OPEN_Pt"), progress);
    target = &row;
    break;
  }
  // A frame whose masks are all uncovered has no target, and the tap opens no popup.
  if (!target) return;
  // Having exactly the price is enough, since only a smaller balance is turned away.
  if (DataUser::getInstance()->userStoryPoint < intOf(*target, "OPEN_Pt")) {
    parentScene->showPopup({{"type", 0},
                            {"title", "ストーリー開放"},
                            {"message", "ストーリーPtが不足しています"},
                            {"negativeSelector", ""},
                            {"positiveSelector", ""},
                            {"negativeBtnTitle", "OK"},
                            {"positiveBtnTitle", "OK"}});
    isAnimating = false;
    return;
  }
  showOpenPopup(frame, *target);
}

// Only asks the question; points and progress change when the yes button calls uncover. Both
// buttons remove the popup by its tag before doing anything else with the sheet.
void NodeGameStoryPersonalProfile::showOpenPopup(int frame, const FieldMap& mask) {
  const popup::Frame popupFrame = popup::open(this, kOpenPopupTag, kDim);
  popup::scaleIn(popupFrame.content);
  engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/story/profile/popup_profile.png"));
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  popupFrame.content->addChild(picture);
  const engine::Size size = picture->getContentSize();
  const std::string text = fieldOf(mask, "TEXT").asString();
  const int cost = intOf(mask, "OPEN_Pt");
  engine::Label* title = Manager::getCommonLbl2(28);
  title->setDimensions(size.width, 30);
  title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  title->enableOutline(kInk, 2);
  title->enableShadow(kInk, {1, -1}, 2);
  title->setString(text);
  title->setPosition(0, size.height - 54);
  picture->addChild(title);
  engine::Label* message = Manager::getCommonLbl(24);
  message->setTextColor(kInk);
  message->setLineHeight(28);
  message->setAdditionalKerning(-0.5f);
  message->setDimensions(size.width - 40, 150);
  message->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  message->setString(engine::formatText("%dストーリーPtを使用して\n「%s」を\n開放しますか？", cost, text.c_str()));
  message->setPosition(20, 0);
  picture->addChild(message);
  engine::Label* points = Manager::getCommonLbl(18);
  points->setTextColor(kInk);
  points->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  points->setDimensions(286, 48);
  points->setString(engine::formatText("%dPt", DataUser::getInstance()->userStoryPoint));
  picture->addChild(points);
  popup::addButton(popupFrame.content, Manager::getPathServerImage("image/system/btn_no.png"),
                   {visibleSize.width / 2 - popup::kButtonSpread, 150}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kOpenPopupTag);
    isAnimating = false;
  });
  // The handler holds its own copies of frame and mask, because it runs after this method has
  // returned and its reference parameter is gone.
  popup::addButton(popupFrame.content, Manager::getPathServerImage("image/system/btn_yes.png"),
                   {visibleSize.width / 2 + popup::kButtonSpread, 150},
                   [this, frame, mask] {
                     Manager::playSE(Manager::kSePositive, false);
                     removeChildByTag(kOpenPopupTag);
                     // The store is asked first. If it refuses, the count, the label and the cover
                     // are left alone and the storage-full popup explains why.
                     if (!uncover(frame, mask)) {
                       isAnimating = false;
                       return parentScene->showStorageFullPopup(nullptr);
                     }
                     parentScene->eventFromView("updateStoryPoint", nullptr);
                     // Keeps the count in step with the stored progress, as setUpList does not run
                     // again; it has to come before the label is refreshed.
                     ++uncoveredMasks;
                     setOpenPercentLbl();
                     openMask(frame, mask);
                     isAnimating = false;
                   });
}

// The mask's price, its reward and its progress are one change.
bool NodeGameStoryPersonalProfile::uncover(int frame, const FieldMap& mask) {
  constexpr int kStatusValue = 0;
  constexpr int kStoryPoints = 7;
  // The mask row itself is handed over as the reward, as it carries ITEM_ID and ITEM_NUM; only the
  // price and the progress need rows of their own.
  const FieldMap price = {{"ITEM_TYPE", kStatusValue}, {"ITEM_ID", kStoryPoints}, {"ITEM_NUM", intOf(mask, "OPEN_Pt")}};
  // Progress moves up by one, which equals the opened MASK_ID as long as a frame's ids run without
  // gaps: progress 1 becomes 2 when mask 2 is opened.
  const FieldMap progress = {{"GIRL_ID", girl}, {"FRAME_ID", frame}, {"PROGRESS", progressOf(frame) + 1}};
  return DataUser::getInstance()->exchangeItem(price, mask, progress, &DataUser::userPersonalProfileProgress_update);
}

// Plays the uncovering once uncover has succeeded. The blocker keeps touches off the sheet for the
// fade and the wait, about one second together, until finish removes it and shows the reward.
void NodeGameStoryPersonalProfile::openMask(int frame, const FieldMap& mask) {
  engine::Node* blocker = engine::LayerColor::create({30, 30, 30, 0}, visibleSize.width, visibleSize.height);
  addChild(blocker, overlay::kPopupZ);
  popup::addTouchBarrier(blocker);
  Manager::playSE(kOpenedSe, false);
  // Rebuilds the tag given in setUpList; both formulas must change together.
  engine::Node* cover = frames->getChildByTag(intOf(mask, "MASK_ID") + kMaskTagStep * frame);
  const FieldMap reward = {{"type", kProfileRewardPopup},
                           {"rewardId", intOf(mask, "ITEM_ID")},
                           {"rewardNum", intOf(mask, "ITEM_NUM")},
                           {"positiveSelector", "onClosePersonalProfileReward"}};
  // Captured by value, since the sequence calls it after openMask has returned.
  const auto finish = [this, blocker, reward] {
    blocker->removeFromParent();
    parentScene->showPopup(reward);
    Manager::playSE(Manager::kSePositive, false);
  };
  // Without a cover there is nothing to fade, but the item has been granted, so the reward popup
  // still appears and the blocker still goes.
  if (!cover) {
    finish();
    return;
  }
  cover->runAction(engine::Sequence::create(engine::FadeOut::create(kMaskFadeSeconds),
                                            engine::DelayTime::create(kMaskWaitSeconds), engine::CallFunc::create(finish)));
  if (engine::Node* particle = ui::particleOnce(kParticle)) {
    const engine::Size size = cover->getContentSize();
    // The cover sits in the scrolled column while the particle is added to the panel, so its
    // centre goes through world space to land on the cover wherever the list is scrolled.
    particle->setPosition(convertToNodeSpace(cover->convertToWorldSpace({size.width / 2, size.height / 2})));
    addChild(particle, kButtonsZ);
  }
}

void NodeGameStoryPersonalProfile::onCostume(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Wraps round: with three costumes the index runs 0, 1, 2 and back to 0.
  costumeIndex = (costumeIndex + 1) % costumeCount();
  ui::setSpriteImage(standPicture, standOf(costumeIndex));
}

void NodeGameStoryPersonalProfile::onVoice(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  auto* button = dynamic_cast<engine::Node*>(sender);
  btnEffect(button);
  // Cuts off a line that is still playing, so the two voices do not overlap.
  Manager::stopVOICE();
  Manager::playVOICE(engine::formatText("profile/girl%d/voice_profile%d", girl, button ? button->getTag() : 1), false);
}

void NodeGameStoryPersonalProfile::onBack(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::stopVOICE();
  storylist::slideOut(*this, "backToPersonalStageList", Manager::kSeNegative, sender);
}

// Relays only the name that onBack hands to slideOut; others, such as "onEndShowNodes", are
// dropped here.
void NodeGameStoryPersonalProfile::eventFromView(std::string name, engine::Ref*) {
  if (name == "backToPersonalStageList") parentScene->eventFromView(name, nullptr);
}
