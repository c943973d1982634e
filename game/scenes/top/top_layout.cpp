// Top: the home screen's buttons over the dorm preview, their badges, the navigation and the
// interface hide and show.
#include <algorithm>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "framework/FriendBadge.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/social/NodeGameMissionTop.h"
#include "scenes/top/Top.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace {

constexpr int kButtonZ = 2;
constexpr float kSlideSeconds = 0.2f;
// Extra distance from the centre on a wide screen: added to x for buttons on the right, subtracted
// on the left.
constexpr float kWideShift = 40;
constexpr engine::Vec2 kBadgeAt{64, 70};
constexpr engine::Vec2 kNewMarkAt{111, 84};
constexpr engine::Vec2 kOffScreen{-99999, -99999};
constexpr const char* kTopMenuSound = "se_btn_top_menu";
constexpr const char* kNewMark = "image/home/new/icon_new.png";
constexpr const char* kSaleMark = "image/home/new/icon_sale.png";
constexpr const char* kPanelMissionImage = "image/home/new/btn_first_mission.png";
constexpr const char* kDebugMenuImage = "image/home/btn_debug.png";
constexpr engine::Vec2 kDebugMenuShift{500, 188};

// Scene numbers that the goto methods hand to Manager::gotoScene through navigate.
enum SceneId {
  kLive = 10,
  kStory = 40,
  kGacha = 50,
  kLesson = 60,
  kPresent = 200,
  kShop = 220,
  kMenu = 230,
  kMission = 240,
  kPanelMission = 250
};

// Waits, bobs up and down once, waits again, for ever.
void addBobbingMark(engine::Node* button, const char* image, const engine::Vec2& at) {
  engine::Node* mark = ui::sprite(Manager::getPathServerImage(image));
  mark->setPosition(at);
  // The mark hangs on the button's inner item when there is one, otherwise on the button itself;
  // addBadge chooses the same way.
  engine::Node* item = ui::buttonItem(button);
  (item ? item : button)->addChild(mark);
  // One round lasts 0.5 + 0.2 + 0.2 + 4.5 = 5.4 seconds. The two moves cancel out exactly, so the
  // mark does not drift however often it repeats.
  mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::EaseOut::create(engine::MoveBy::create(0.2f, {0, 30}), 3),
      engine::EaseIn::create(engine::MoveBy::create(0.2f, {0, -30}), 3), engine::DelayTime::create(4.5f))));
}

void addBadge(engine::Node* button, int count) {
  engine::Node* item = ui::buttonItem(button);
  Manager::addCountBadge(0, item ? item : button, count, kBadgeAt);
}

}  // namespace

// Builds the screen in a fixed order: the position table first, because the later gcp lookups name
// its entries, then the buttons with their badges, and the banner frame and headers last. Badges
// and marks are worked out once here and do not follow later changes in the data.
void Top::setUpUi() {
  DataUser* user = DataUser::getInstance();
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const bool wide = user->isWideScreen == 1;

  user->hakoniwaRoom = 0;
  // The preview sits at z 0, under the buttons at kButtonZ. If it cannot be created, the rest of
  // the screen is still built.
  if (NodeHakoniwa* preview = NodeHakoniwa::createWithParent(this)) addChild(preview, 0, overlay::kDormPreviewTag);

  positionTable.clear();
  const float right = wide ? kWideShift : 0;
  positionTable["banner_pos"] = {w / 2 - 422 - (wide ? kWideShift : 0), h / 2 + 160};
  // On a wide screen the top row hangs 54 below the upper edge, otherwise it sits 266 above the
  // middle. At a height of 640 both give 586; on a taller screen only the first keeps its distance
  // from the edge.
  positionTable["btn_menu"] = {w / 2 + 500 + right, wide ? h - 54 : h / 2 + 266};
  positionTable["btn_ui_out"] = {w / 2 + 410 + right, wide ? h - 54 : h / 2 + 266};
  positionTable["btn_panel_mission"] = {w / 2 + 500 + right, h / 2 + 110};
  positionTable["btn_present"] = {w / 2 + 500 + right, h / 2 + 20};
  positionTable["btn_mission"] = {w / 2 + 500 + right, h / 2 - 70};
  positionTable["btn_shop"] = {w / 2 + 500 + right, h / 2 - 160};
  positionTable["btn_debug"] = {w / 2 + kDebugMenuShift.x + right, h / 2 + kDebugMenuShift.y};

  // Gives the button its resting place before the slide-in starts, and returns it so that it can
  // be created, placed and stored in one statement.
  const auto place = [this](engine::Node* button, const engine::Vec2& at, bool fromLeft) {
    button->setPosition(at);
    addChild(button, kButtonZ);
    fromLeft ? moveInLeft(button) : moveInRight(button);
    return button;
  };
  // Takes a pointer to a Top method, so each button passes its sender on to the goto method it was
  // given.
  const auto button = [this](const std::string& image, void (Top::*tap)(engine::Ref*)) {
    return ui::imageButton(Manager::getPathServerImage(image),
                           [this, tap](engine::Ref* sender) { (this->*tap)(sender); });
  };

  liveButton = place(button("image/home/new/btn_live.png", &Top::gotoLive),
                     {w / 2 - 450 - (wide ? kWideShift : 0), h / 2 - 228}, true);
  storyButton =
      place(button("image/home/new/btn_story.png", &Top::gotoStory), {w / 2 + 200 + right, h / 2 - 260}, false);
  if (!user->userMainStoryStatus_get_unread().empty()) addBobbingMark(storyButton, kNewMark, kNewMarkAt);
  gachaButton =
      place(button("image/home/new/btn_gacha.png", &Top::gotoGacha), {w / 2 + 482 + right, h / 2 - 260}, false);
  lessonButton =
      place(button("image/home/new/btn_member.png", &Top::gotoLesson), {w / 2 + 341 + right, h / 2 - 260}, false);

  const FieldMap panelMission = DataMaster::getInstance()->getPanelMissionSummary();
  const std::string panelImage = Manager::getPathServerImage(kPanelMissionImage);
  // Needs both a current panel mission and its picture on disk. Otherwise panelMissionButton stays
  // null, which moveLeft and moveRight accept.
  if (fieldOf(panelMission, "PANEL_MISSION_ID").asInt() > 0 &&
      engine::FileUtils::getInstance().isFileExist(panelImage)) {
    panelMissionButton = place(button(panelImage, &Top::gotoPanelMisison), gcp("btn_panel_mission"), false);
    addBadge(panelMissionButton, fieldOf(panelMission, "NEW_CLEAR_COUNT").asInt());
  }
  presentButton = place(button("image/home/new/btn_present.png", &Top::gotoPresent), gcp("btn_present"), false);
  addBadge(presentButton, static_cast<int>(user->userPresent_get().size()));
  missionButton = place(button("image/home/new/btn_mission.png", &Top::gotoMission), gcp("btn_mission"), false);
  // The mission node is created here for its count of receivable daily missions and is not added
  // to the scene. Without the node the button simply has no badge.
  if (NodeGameMissionTop* missions = NodeGameMissionTop::createWithParent(this, 1)) {
    addBadge(missionButton, missions->receivableDailyCount);
  }
  shopButton = place(button("image/home/new/btn_shop.png", &Top::gotoShop), gcp("btn_shop"), false);
  if (!DataMaster::getInstance()->getCampaignBannersForShop().empty()) addBobbingMark(shopButton, kSaleMark, kBadgeAt);
  menuButton = place(button("image/home/btn_menu.png", &Top::gotoMenu), gcp("btn_menu"), false);
  // In other builds debugMenuButton stays null, and slideInterface passes over it.
  if (Manager::kDevelopmentBuild) {
    debugMenuButton = place(button(kDebugMenuImage, &Top::goDebugMenu), gcp("btn_debug"), false);
  }
  addBadge(menuButton, friendBadgeCount());

  // The button that brings the interface back appears where the menu button was, since that spot
  // is free while the interface is hidden.
  uiOnTarget = gcp("btn_menu");
  isUiShown = true;
  uiOffButton = place(ui::imageButton(Manager::getPathServerImage("image/home/new/btn_ui_off.png"),
                                      [this](engine::Ref*) { slideInterface(false); }),
                      gcp("btn_ui_out"), false);
  uiOnButton = ui::imageButton(Manager::getPathServerImage("image/home/new/btn_ui_on.png"),
                               [this](engine::Ref*) { slideInterface(true); });
  // Waits off screen until slideInterface(false) gives it a starting point.
  uiOnButton->setPosition(kOffScreen);
  addChild(uiOnButton, kButtonZ);

  // Relies on initValues having loaded the rows. With none, bannerFrame stays null and no banner
  // timer runs.
  if (!bannerRows.empty()) addBannerFrame();
  showCommonHeader();
  showCommonMiniHeader();
}

int Top::friendBadgeCount() { return friendbadge::count(); }

// The first tap wins: isLeaving is never reset here, so later taps do nothing, not even play a
// sound. onTopBanner sets and tests the same flag, so a banner and a button cannot both start a
// scene change.
void Top::navigate(engine::Ref* sender, const char* sound, int sceneId) {
  if (isLeaving) return;
  isLeaving = true;
  Manager::playSE(sound, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  Manager::gotoScene(sceneId);
}

void Top::gotoLive(engine::Ref* sender) { navigate(sender, kTopMenuSound, kLive); }
void Top::gotoStory(engine::Ref* sender) { navigate(sender, kTopMenuSound, kStory); }
void Top::gotoGacha(engine::Ref* sender) { navigate(sender, kTopMenuSound, kGacha); }
void Top::gotoLesson(engine::Ref* sender) { navigate(sender, kTopMenuSound, kLesson); }
void Top::gotoShop(engine::Ref* sender) { navigate(sender, Manager::kSePositive, kShop); }
void Top::gotoMission(engine::Ref* sender) { navigate(sender, Manager::kSePositive, kMission); }
void Top::gotoMenu(engine::Ref* sender) { navigate(sender, Manager::kSePositive, kMenu); }
void Top::gotoPanelMisison(engine::Ref* sender) { navigate(sender, Manager::kSePositive, kPanelMission); }
void Top::goDebugMenu(engine::Ref* sender) { navigate(sender, Manager::kSePositive, Manager::kDebugMenuSceneId); }

void Top::gotoPresent(engine::Ref* sender) {
  // navigate makes this test too, but it is needed here so that a late tap does not reset the
  // list's tab and page once another scene change has begun.
  if (isLeaving) return;
  DataUser::getInstance()->presentListTab = 0;
  DataUser::getInstance()->presentListPage = 0;
  navigate(sender, Manager::kSePositive, kPresent);
}

// The shift is plus one screen width, so the node travels to the right: it brings a left-hand node
// back in or sends a right-hand one out. A null node is ignored.
void Top::moveLeft(engine::Node* node) {
  if (node) node->runAction(engine::MoveBy::create(kSlideSeconds, {visibleSize.width, 0}));
}

// The opposite shift, minus one screen width: it sends a left-hand node out or brings a right-hand
// one back.
void Top::moveRight(engine::Node* node) {
  if (node) node->runAction(engine::MoveBy::create(kSlideSeconds, {-visibleSize.width, 0}));
}

void Top::slideInterface(bool show) {
  // The moves are relative, so a second hide during the first would push everything two widths
  // away, and a single show would bring it only halfway back. The flag drops taps until the slide
  // is over.
  if (isUiMoving) return;
  isUiMoving = true;
  isUiShown = show;
  Manager::playSE(show ? Manager::kSeNegative : Manager::kSePositive, false);
  // Hiding sends the left side one width left and the rest one width right; showing undoes it.
  const auto outLeft = [this, show](engine::Node* node) { show ? moveLeft(node) : moveRight(node); };
  const auto outRight = [this, show](engine::Node* node) { show ? moveRight(node) : moveLeft(node); };
  // The header is looked up by tag because Top keeps no pointer to it; a missing header comes back
  // as null and is skipped. A button added to the screen must join one of these two lists, or it
  // stays visible when the interface is hidden.
  for (engine::Node* node : {bannerFrame, liveButton, getChildByTag(overlay::kCommonHeaderTag)}) outLeft(node);
  for (engine::Node* node : {panelMissionButton, presentButton, missionButton, shopButton, menuButton, uiOffButton,
                             storyButton, lessonButton, gachaButton, debugMenuButton}) {
    outRight(node);
  }
  if (show) {
    moveLeft(uiOnButton);
  } else {
    // A relative move needs a proper start, which kOffScreen is not. With a width of 1136 and a
    // target x of 1068, the button starts at 2204 and slides in to 1068; showing the interface
    // sends it back to 2204.
    uiOnButton->setPosition(uiOnTarget.x + visibleSize.width, uiOnTarget.y);
    moveRight(uiOnButton);
  }
  // Waits exactly as long as the slides take, so taps count again once the nodes have arrived.
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds),
                                     engine::CallFunc::create([this] { isUiMoving = false; })));
}
