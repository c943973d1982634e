// The panel-mission board's screen: the grid of panels, the stamp of a clear with its
// particle and tint, the reward popup that goes on with the chain, the completion picture and
// the task popup with its challenge.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/social/MasterLink.h"
#include "scenes/social/MissionRewardPopup.h"
#include "scenes/social/NodeGamePanelMissionTop.h"

namespace {

// Lays the tasks out as a grid of picture buttons and plays the clears one after another.
// setUpList fills panelMenus and panelButtons with one entry per task, so an index means the same
// in these and in tasks. For the task at checkIndex, clearAnimation stamps the panel and leads to
// showGainItemPop, whose closing moves checkIndex on and calls check again. Taps reach onMission,
// which ignores them while boardBusy is set. The animation's mask and the popups share kPopupTag,
// so one must be gone before the next is opened.
constexpr float kGridLeft = 87.5f;
constexpr float kGridTop = 92.5f;
constexpr float kColumnPitch = 170;
constexpr float kRowPitch = 160;
constexpr int kPanelZ = 1;
// Above kPanelZ, so that stamps lie over the panels.
constexpr int kStampZ = 2;
constexpr float kButtonDrop = 180;
constexpr float kButtonSpread = 90;
constexpr const char* kStamp = "image/panel_mission/icon_mission.png";
constexpr const char* kClose = "image/panel_mission/btn_close.png";
// Alpha 0: the mask is there to hold back touches, not to darken the board.
constexpr engine::Color4B kClearMask{0, 30, 30, 0};
constexpr engine::Color4B kInk{54, 54, 54, 255};
// The clear stamp: it drops from three times its size and blinks black three times.
constexpr float kStampWait = 0.5f;
constexpr float kStampFade = 0.1f;
constexpr float kStampScale = 3;
constexpr float kStampLand = 0.3f;
constexpr float kStampEase = 3;
constexpr float kBlink = 0.1f;
constexpr int kBlinks = 3;
constexpr float kClearedPictureFade = 0.5f;
// The task popup's text.
constexpr float kTaskHeadingDrop = 56;
constexpr float kDescInset = 10;
constexpr float kDescBottom = 76;
constexpr float kDescHeight = 161;
constexpr float kRewardY = 34;
constexpr float kRewardIconY = 54;
constexpr float kRewardIconGap = 15;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The downloaded copy of a picture, or nothing when there is neither it nor a packaged one.
std::string existingPicture(const std::string& image) {
  const std::string path = Manager::getPathServerImage(image);
  // Callers take the empty string as the sign to leave the picture out.
  return engine::FileUtils::getInstance().isFileExist(path) ? path : std::string();
}

engine::Label* inkLabel(int size, const std::string& text) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setTextColor(kInk);
  label->setString(text);
  return label;
}

}  // namespace

// Panels fill a row from left to right, then the next row below. Index 0 is centred 87.5 right of
// and 92.5 above the screen's middle, index 1 at 257.5 to the right; the second row lies at 92.5 -
// 160 = -67.5.
engine::Vec2 NodeGamePanelMissionTop::panelPosition(int index) const {
  const float column = static_cast<float>(index % kColumns);
  const float row = static_cast<float>(index / kColumns);
  return {visibleSize.width / 2 + kGridLeft + column * kColumnPitch, visibleSize.height / 2 + kGridTop - row * kRowPitch};
}

void NodeGamePanelMissionTop::setUpUi() {
  panelLayer = engine::Node::create();
  addChild(panelLayer, 0);
  // The list comes first because it puts the nodes to be slid in on slideLeftNodes.
  setUpList();
  setOutPosition();
  showNodes("endShowNodes");
  // Panels do not answer taps from here until boardBusy is reset.
  boardBusy = true;
}

void NodeGamePanelMissionTop::setUpList() {
  const std::string background = existingPicture(engine::formatText("image/home/mission/%d/bg_mission.png", panelMissionId));
  if (!background.empty()) {
    engine::Node* picture = ui::sprite(background);
    picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    panelLayer->addChild(picture, 0);
    slideLeftNodes.push_back(picture);
  }
  // Each task gets an empty entry first, so a panel that is skipped for want of a picture stays
  // null and the later ones keep their index.
  panelMenus.assign(tasks.size(), nullptr);
  panelButtons.assign(tasks.size(), nullptr);
  for (int i = 0; i < static_cast<int>(tasks.size()); ++i) addPanel(i);
}

void NodeGamePanelMissionTop::addPanel(int index) {
  const FieldMap& task = tasks[static_cast<size_t>(index)];
  const int taskId = intOf(task, "ID");
  // A STATUS of 3 or more counts as cleared; 2 and below leaves the panel open.
  const bool cleared = intOf(DataUser::getInstance()->userPanelMissionHistory_get(panelMissionId, taskId), "STATUS") > 2;
  const std::string picture = existingPicture(panelPicture(panelMissionId, taskId, cleared));
  // Without a picture the task gets no button and no stamp, and its entries stay null;
  // clearAnimation allows for that.
  if (picture.empty()) return;
  // The tag is the task's index, by which onMission finds the task.
  engine::Node* menu = ui::imageButton(picture, [this](engine::Ref* sender) { onMission(sender); }, index);
  menu->setPosition(panelPosition(index));
  panelLayer->addChild(menu, kPanelZ);
  engine::Node* button = ui::buttonItem(menu);
  panelMenus[static_cast<size_t>(index)] = menu;
  panelButtons[static_cast<size_t>(index)] = button;
  slideLeftNodes.push_back(menu);
  if (cleared) {
    // A cleared panel gives up its index tag and is disabled, so it does not open the task popup.
    button->setTag(kClearedButtonTag);
    ui::setButtonEnabled(menu, false);
    engine::Node* stamp = ui::sprite(Manager::getPathServerImage(kStamp));
    stamp->setPosition(panelPosition(index));
    panelLayer->addChild(stamp, kStampZ);
    slideLeftNodes.push_back(stamp);
    return;
  }
  // An open panel already carries its cleared picture as an invisible child, which clearAnimation
  // finds by tag and fades in. Anchored at the button's lower left corner, it moves with the
  // button.
  const std::string clearedPicture = existingPicture(panelPicture(panelMissionId, taskId, true));
  if (clearedPicture.empty()) return;
  engine::Node* overlay = ui::sprite(clearedPicture);
  overlay->setAnchorPoint({0, 0});
  overlay->setPosition(0, 0);
  overlay->setOpacity(0);
  button->setCascadeOpacityEnabled(true);
  button->addChild(overlay, 1, kClearedPictureTag);
}

// Plays the clear of the task at checkIndex, which must be a valid index into tasks. The stamp's
// sequence ends by opening the reward popup, so the chain depends on it running through.
void NodeGamePanelMissionTop::clearAnimation() {
  auto* mask = engine::LayerColor::create(kClearMask, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(mask);
  addChild(mask, 999999999, kPopupTag);
  const engine::Vec2 at = panelPosition(checkIndex);
  engine::Node* stamp = ui::sprite(Manager::getPathServerImage(kStamp));
  stamp->setPosition(at);
  stamp->setOpacity(0);
  stamp->setScale(kStampScale);
  panelLayer->addChild(stamp, kStampZ);
  // The blink returns to the stamp's own colour, read before tinting starts, instead of assuming
  // white.
  const engine::Color3B own = stamp->getColor();
  auto* blink = engine::Sequence::create(engine::TintTo::create(kBlink, 0, 0, 0), engine::TintTo::create(kBlink, own.r, own.g, own.b));
  stamp->runAction(engine::Sequence::create(
      engine::DelayTime::create(kStampWait), engine::CallFunc::create([] { Manager::playSE("se_chara_item_get", false); }),
      engine::Show::create(),
      engine::Spawn::create(engine::FadeIn::create(kStampFade),
                            engine::EaseIn::create(engine::ScaleTo::create(kStampLand, 1), kStampEase)),
      engine::CallFunc::create([this, at] {
        if (engine::Node* particle = ui::particleOnce("particle/game_score.plist")) {
          particle->setPosition(at);
          panelLayer->addChild(particle, kStampZ);
        }
      }),
      engine::Repeat::create(blink, kBlinks), engine::DelayTime::create(kStampWait), engine::CallFunc::create([this] {
        // The mask bears the popup's tag, so it is removed before the reward popup opens;
        // otherwise a later removal by tag could hit the mask instead.
        removeChildByTag(kPopupTag);
        engine::log("POPUP表示");
        showGainItemPop();
      })));
  engine::Node* button = panelButtons[static_cast<size_t>(checkIndex)];
  // Button and overlay can each be missing when a picture was not found. The stamp is already
  // running by then, so the reward popup still comes.
  engine::Node* overlay = button ? button->getChildByTag(kClearedPictureTag) : nullptr;
  if (!overlay) return;
  button->setTag(kClearedButtonTag);
  // The cleared picture waits as long as the stamp does and so begins to show as the stamp drops.
  overlay->runAction(engine::Sequence::create(engine::DelayTime::create(kStampWait), engine::FadeIn::create(kClearedPictureFade)));
}

void NodeGamePanelMissionTop::showGainItemPop() {
  missionpopup::showGainItemPop(this, kPopupTag, "ミッションクリア", currentReward, [this] {
    // The index moves on before check runs, so that check looks at the next task and not at the
    // one just rewarded.
    ++checkIndex;
    check();
  });
}

// The close button is added even when the completion picture is missing, so the popup can be
// closed in either case.
void NodeGamePanelMissionTop::showCompletePop() {
  Manager::playSE("se_rank_up", false);
  const popup::Frame frame = popup::open(this, kPopupTag);
  const std::string picture = existingPicture(engine::formatText("image/home/mission/%d/mission_complete.png", panelMissionId));
  if (!picture.empty()) {
    engine::Node* sprite = ui::sprite(picture);
    sprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    frame.content->addChild(sprite);
  }
  popup::addButton(frame.content, kClose, {visibleSize.width / 2, visibleSize.height / 2 - kButtonDrop}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kPopupTag);
  });
  popup::scaleIn(frame.content);
}

void NodeGamePanelMissionTop::onMission(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  // Taps are ignored while the board is sliding in or otherwise marked busy.
  if (boardBusy || !button) return;
  const int tag = button->getTag();
  engine::log("#### %d", tag);
  // A tag outside the tasks belongs to no open panel and ends here.
  if (tag < 0 || tag >= static_cast<int>(tasks.size())) return;
  Manager::playSE(Manager::kSePositive, false);
  // Kept as a member because the challenge button's callback reads it after this method has
  // returned.
  shownTask = tasks[static_cast<size_t>(tag)];
  const popup::Frame frame = popup::open(this, kPopupTag);
  engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/panel_mission/popup_mission_panel.png"));
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  frame.content->addChild(picture);
  const engine::Size size = picture->getContentSize();
  missionpopup::addHeading(picture, fieldOf(shownTask, "TITLE").asString(), kTaskHeadingDrop);
  // The text marks its line breaks with "$$".
  engine::Label* desc = inkLabel(22, Manager::strReplace(fieldOf(shownTask, "DESC").asString(), "$$", "\n"));
  desc->setDimensions(size.width - 2 * kDescInset, kDescHeight);
  desc->setLineHeight(28);
  desc->setAdditionalKerning(-0.5f);
  desc->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  desc->setAnchorPoint({0, 0});
  desc->setPosition(kDescInset, kDescBottom);
  picture->addChild(desc, 1);
  engine::Label* count = inkLabel(19, Manager::getCommaFormat(intOf(shownTask, "ITEM_NUM")));
  const float w = count->getContentSize().width;
  count->setAnchorPoint({0, 0.5f});
  // Icon and count are centred as a pair. For a count 40 wide, its left edge is at -20 + 15 = -5
  // from the middle and its right edge at 35, while the icon's centre is at -20 - 15 = -35.
  count->setPosition(size.width / 2 - w / 2 + kRewardIconGap, kRewardY);
  picture->addChild(count, 1);
  engine::Node* icon = ui::sprite(DataMaster::getInstance()->getRewadIconFile(intOf(shownTask, "ITEM_ID")));
  icon->setPosition(size.width / 2 - w / 2 - kRewardIconGap, kRewardIconY);
  picture->addChild(icon, 1);
  const float y = visibleSize.height / 2 - kButtonDrop;
  const bool challenge = masterlink::hasLink(shownTask);
  // Alone, the close button sits in the middle; with a challenge button the two stand 90 to either
  // side.
  const float closeX = visibleSize.width / 2 - (challenge ? kButtonSpread : 0);
  popup::addButton(frame.content, kClose, {closeX, y}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    closeTaskPopup();
  });
  if (challenge) {
    popup::addButton(frame.content, "image/panel_mission/btn_challenge.png", {visibleSize.width / 2 + kButtonSpread, y}, [this] {
      Manager::playSE(Manager::kSePositive, false);
      // A local copy is taken before the popup, and with it this button, is removed; the link is
      // then followed from the copy.
      const FieldMap task = shownTask;
      closeTaskPopup();
      masterlink::follow(task);
    });
  }
  popup::scaleIn(frame.content);
}

// Removes by the shared tag, so it is meant for the time when the task popup is the one open.
void NodeGamePanelMissionTop::closeTaskPopup() { removeChildByTag(kPopupTag); }
