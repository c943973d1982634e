/*
 * Plays one login event's card from start to end and then moves on. On entry it takes the event
 * from the user's loginEventInfo, collects the rows of today's page, draws the page and its
 * stamps, and lets an action sequence on today's stamp lead to the reward popup. Closing the popup
 * sets the stage that the touch listener waits for, and the next tap calls endCheck. endCheck
 * stores the next event's information in loginEventInfo and enters this scene again while there is
 * one, so several cards follow each other; a card that cannot be shown goes straight to endCheck.
 */
#include "scenes/event/LoginEventScene.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/event/EventParts.h"

namespace {

constexpr int kLoginEventScene = 4;
constexpr int kHomeScene = 0;
constexpr float kWideShift = 125;
constexpr int kWideBackdrops = 9;
constexpr int kPopupTag = 99999993;
constexpr float kStampDelay = 0.5f;
constexpr float kStampStartScale = 10;
constexpr float kStampFadeSeconds = 0.1f;
constexpr float kStampScaleSeconds = 0.3f;
constexpr float kStampEaseRate = 3;
constexpr int kBlinks = 3;
constexpr float kBlinkSeconds = 0.1f;
constexpr int kParticleZ = 3;
constexpr engine::Color4B kPopupInk{54, 54, 54, 255};

}  // namespace

engine::Scene* LoginEventScene::createScene() { return createSceneWith<LoginEventScene>(); }

// The listener's callback captures this scene, so it is removed before the scene is gone. It is
// null when onEnter left through endCheck before any stamps were added.
LoginEventScene::~LoginEventScene() {
  if (touchListener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
}

void LoginEventScene::onEnter() {
  Base::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  stage = 0;
  DataUser* user = DataUser::getInstance();
  day = fieldOf(user->loginEventInfo, "DAY").asInt();
  // The start id is read before the test on day, because endCheck needs it even when there is no
  // card to show.
  startId = fieldOf(user->loginEventInfo, "START_ID").asInt();
  if (day == 0) return endCheck();
  title = fieldOf(user->loginEventInfo, "TITLE").asString();
  eventId = fieldOf(user->loginEventInfo, "EVENT_ID").asInt();
  // The fields needed later have been copied into members by now, and endCheck fills the map again
  // with the next event.
  user->loginEventInfo.clear();
  if (!readPage() || !addPage()) return endCheck();
  addStamps();
}

bool LoginEventScene::readPage() {
  std::string page;
  bool first = true;
  for (const FieldMap& row : DataMaster::getInstance()->getLoginEventDetail(eventId)) {
    Manager::playSE(fieldOf(row, "SE").asString(), false);
    const std::string rowPage = fieldOf(row, "PAGE").asString();
    // A change of page drops the rows gathered so far, so only today's page is left at the end. If
    // days 1 to 7 are on one page and days 8 to 14 on the next, day 9 ends with the rows of days 8
    // and 9. This relies on the rows coming in day order with the rows of a page together.
    if (first || rowPage != page) pageRows.clear();
    first = false;
    page = rowPage;
    FieldMap shown = row;
    const bool isToday = fieldOf(row, "DAY").asInt() == day;
    // The loop stops at today's row, so a row that is not today's counts as an earlier day.
    // addStamps reads this mark to choose the one stamp that is animated.
    shown["IS_PAST"] = !isToday;
    pageRows.push_back(shown);
    if (isToday) {
      todayRow = shown;
      return true;
    }
  }
  return false;
}

bool LoginEventScene::addPage() {
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  DataUser* user = DataUser::getInstance();
  if (user->isWideScreen) {
    int girl = AppData::getInt("lastDailyCharaId");
    // Higher ids share the nine backdrops by one subtraction: 10 uses picture 1 and 18 uses
    // picture 9.
    if (girl > kWideBackdrops) girl -= kWideBackdrops;
    eventparts::addPicture(this, engine::formatText("image/bg/bg_x%d.png", girl), centre, 0);
  }
  const std::string page = Manager::getPathServerImage("image/bg/" + fieldOf(todayRow, "BG").asString());
  // Without the page picture there is nothing to put stamps on; false makes onEnter skip this card
  // and go on to the next check.
  if (!engine::FileUtils::getInstance().isFileExist(page)) return false;
  engine::Node* sprite = ui::sprite(page);
  sprite->setPosition(centre);
  addChild(sprite, 1);
  return true;
}

void LoginEventScene::addStamps() {
  // The rows hold one X for both screen shapes, so on a wide screen each stamp moves right by the
  // same shift. A row with X 100 is placed at 225.
  const float shift = DataUser::getInstance()->isWideScreen ? kWideShift : 0;
  for (const FieldMap& row : pageRows) {
    engine::Node* stamp = eventparts::addPicture(
        this, "image/event/login/icon_get_event.png",
        {fieldOf(row, "X").asFloat() + shift, fieldOf(row, "Y").asFloat()}, 2);
    if (!fieldOf(row, "IS_PAST").asBool()) stampToday(stamp);
  }
  // The listener is in place while the stamp is still moving, but stage holds back its effect
  // until the popup has been closed.
  setListener();
}

// Today's stamp falls onto the card, sparkles and blinks, then the reward shows.
void LoginEventScene::stampToday(engine::Node* stamp) {
  todayStamp = stamp;
  stamp->setOpacity(0);
  stamp->setScale(kStampStartScale);
  stamp->setVisible(false);
  // The blinks tint the stamp to black, so its own colour is kept here to be tinted back to after
  // each one.
  const engine::Color3B own = stamp->getColor();
  std::vector<engine::FiniteTimeAction*> steps;
  steps.push_back(engine::DelayTime::create(kStampDelay));
  steps.push_back(engine::CallFunc::create([] { Manager::playSE("se_chara_item_get", false); }));
  steps.push_back(engine::Show::create());
  // Fading and shrinking start together and the longer one sets the length, 0.3 seconds. With the
  // first wait of 0.5, three blinks of 0.2 each and the last wait of 0.5, the popup comes about
  // 1.9 seconds after the start.
  steps.push_back(engine::Spawn::create(engine::FadeIn::create(kStampFadeSeconds),
                                       engine::EaseIn::create(engine::ScaleTo::create(kStampScaleSeconds, 1), kStampEaseRate)));
  steps.push_back(engine::CallFunc::create([this, stamp] {
    if (engine::Node* effect = ui::particleOnce("particle/game_score.plist")) {
      effect->setPosition(stamp->getPosition());
      addChild(effect, kParticleZ);
    }
  }));
  for (int i = 0; i < kBlinks; ++i) {
    steps.push_back(engine::TintTo::create(kBlinkSeconds, 0, 0, 0));
    steps.push_back(engine::TintTo::create(kBlinkSeconds, own.r, own.g, own.b));
  }
  steps.push_back(engine::DelayTime::create(kStampDelay));
  steps.push_back(engine::CallFunc::create([this] {
    engine::log("POPUP表示");
    showGainPop();
  }));
  stamp->runAction(engine::Sequence::create(steps));
}

void LoginEventScene::setListener() {
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    if (stage == kPopupClosed) endCheck();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void LoginEventScene::showGainPop() {
  Manager::playSE("se_rank_up", false);
  const popup::Frame frame = popup::openOnce(this, kPopupTag);
  // A frame without content leaves nothing to build on, so the method ends before the panel is
  // made.
  if (!frame.content) return;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* panel = ui::sprite(Manager::getPathServerImage("image/login/popup_event_login.png"));
  panel->setPosition(w / 2, h / 2);
  frame.content->addChild(panel, 0);
  const engine::Size size = panel->getContentSize();
  engine::Label* heading = Manager::getCommonLbl2(28);
  heading->setDimensions(size.width, 30);
  heading->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  heading->enableOutline(kPopupInk, 2);
  heading->enableShadow(kPopupInk, {1, -1}, 0);
  heading->setAnchorPoint({0, 0.5f});
  heading->setPosition(0, size.height - 50);
  heading->setString(title);
  panel->addChild(heading, 1);
  engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(todayRow, "ITEM_TYPE").asInt(),
                                                               fieldOf(todayRow, "ITEM_ID").asInt(), 80);
  icon->setPosition(size.width / 2, 118);
  panel->addChild(icon, 1);
  engine::Label* count = eventparts::addLabel(panel, engine::formatText("×%d", fieldOf(todayRow, "ITEM_NUM").asInt()), 19,
                                              eventparts::kInk, {size.width, 30}, engine::TextHAlignment::CENTER, {0, 38 - 15});
  count->setTextColor(kPopupInk);
  popup::addButton(frame.content, "image/system/btn_ok.png", {w / 2, h / 2 - 190}, [this, dim = frame.dim] {
    Manager::playSE(Manager::kSeNegative, false);
    dim->removeFromParent();
    stage = kPopupClosed;
  });
  popup::scaleIn(frame.content);
}

void LoginEventScene::endCheck() {
  DataUser* user = DataUser::getInstance();
  // The check takes the id of the event just handled and its result replaces loginEventInfo, which
  // onEnter of the next run reads. A START_ID of 0 in it means no further card, and the player
  // goes home.
  user->loginEventInfo = user->loginEventCheck(startId);
  Manager::gotoScene(fieldOf(user->loginEventInfo, "START_ID").asInt() != 0 ? kLoginEventScene : kHomeScene);
}

void LoginEventScene::eventFromView(std::string name, engine::Ref* sender) { Base::eventFromView(name, sender); }
