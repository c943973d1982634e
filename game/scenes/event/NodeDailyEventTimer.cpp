/*
 * Keeps one of two frames on show, the wait for the next daily event or the time left of the
 * running one, and redraws its time on every frame. setDailyEventData picks the event and the
 * target time, and step counts towards that target; when it is reached, step calls
 * setDailyEventData again to pick what comes next. The bell keeps its setting in AppData, not in
 * this node, so the choice outlives the panel. A single reminder also stores the time and title of
 * the event that was on show when the bell was tapped.
 */
#include "scenes/event/NodeDailyEventTimer.h"

#include <algorithm>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "widgets/event/EventParts.h"

namespace {

constexpr const char* kTypeKey = "dailyEventNotificationType";
constexpr const char* kTimeKey = "dailyEventNotificationTime";
constexpr const char* kTitleKey = "dailyEventNotificationTitle";
constexpr const char* kEnabledKey = "isDailyEventNotification";
constexpr int kSingleReminder = 1;
constexpr int kPremiumTimeType = 3;
constexpr int kMinutesStyle = 1;
constexpr std::array kTimeLabelX = {53.0f, 19.0f};
constexpr int kTextZ = 2;
constexpr int kBellZ = 3;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// hour:minute:00 of today's local date, days later.
int64_t todayAt(int hour, int minute, int days) {
  // Counts from local midnight. For 21:30 one day ahead that is 86400 + 75600 + 1800 = 163800
  // seconds after today's midnight.
  return usertime::localHourOfDay(usertime::now(), 0) + static_cast<int64_t>(days) * usertime::kSecondsPerDay +
         hour * 3600 + minute * 60;
}

engine::Label* frameLabel(engine::Node* frame, int size, float height, engine::TextVAlignment vertical) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(frame->getContentSize().width, height);
  label->setAlignment(engine::TextHAlignment::CENTER, vertical);
  label->setAdditionalKerning(-1);
  // Placed by its centre: the game's labels are otherwise placed by their lower left corner.
  label->setIgnoreAnchorPointForPosition(false);
  label->setAnchorPoint({0.5f, 0.5f});
  frame->addChild(label, kTextZ);
  return label;
}

}  // namespace

NodeDailyEventTimer* NodeDailyEventTimer::createWithParent(Base* scene) { return createForScene<NodeDailyEventTimer>(scene); }

void NodeDailyEventTimer::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  // The spent reminder is cleared before the interface is built, because setUpUi chooses the
  // bell's picture from the stored type.
  initValues();
  setUpUi();
  setDailyEventData();
  // An interval of 0 runs step on every frame.
  schedule([this](float) { step(); }, 0, "countdown");
}

// A single reminder whose time has come is spent.
void NodeDailyEventTimer::initValues() {
  shownRow.clear();
  mode = kNothing;
  // Only the single reminder expires. The other types leave this method here with their stored
  // values unchanged, and so does a single reminder whose time is still ahead.
  if (AppData::getInt(kTypeKey) != kSingleReminder || AppData::getInt(kTimeKey) > usertime::now()) return;
  AppData::setBool(kEnabledKey, false);
  AppData::setInt(kTimeKey, 0);
  AppData::setString(kTitleKey, "");
  AppData::setInt(kTypeKey, 0);
}

std::string NodeDailyEventTimer::bellPicture(int reminderMode) {
  static constexpr std::array<const char*, kReminderModes> kBells = {
      "image/live/btn_push_off.png", "image/live/btn_push_on.png", "image/live/btn_push_on2.png", "image/live/btn_push_on3.png"};
  // A stored type outside the table is brought to its nearest end, so 7 would show the last
  // picture and -1 the first.
  return kBells[static_cast<size_t>(std::clamp(reminderMode, 0, kReminderModes - 1))];
}

void NodeDailyEventTimer::setUpUi() {
  for (size_t i = 0; i < frames.size(); ++i) {
    engine::Node* layer = engine::Layer::create();
    layer->setCascadeOpacityEnabled(true);
    addChild(layer, 0);
    engine::Node* frame = ui::sprite(Manager::getPathServerImage(engine::formatText("image/live/frame_daily_time_%zu.png", i)));
    frame->setCascadeOpacityEnabled(true);
    layer->addChild(frame, 0);
    const float h = frame->getContentSize().height;
    // The title heads the frame; the time keeps to the middle, below the bell.
    engine::Label* title = frameLabel(frame, 18, h - 9, engine::TextVAlignment::TOP);
    title->setTextColor({255, 255, 255, 255});
    title->enableOutline({0, 0, 0, 255}, 1);
    title->setPosition(frame->getContentSize().width / 2, h / 2);
    engine::Label* time = frameLabel(frame, 16, 32, engine::TextVAlignment::CENTER);
    time->setTextColor(Manager::hexToColor(eventparts::kInk, 255));
    time->setPosition(frame->getContentSize().width / 2 + kTimeLabelX[i], h / 2);
    frames[i] = layer;
    titleLabels[i] = title;
    timeLabels[i] = time;
    // The bell belongs to the next-event frame alone. That frame is visible only while mode is
    // kUntilStart, when startTime and nextTitle describe the event being shown.
    if (i == 0) {
      bell = eventparts::addButton(frame, bellPicture(AppData::getInt(kTypeKey)),
                                   {frame->getContentSize().width / 2 + 62, h / 2 + 25}, kBellZ,
                                   [this](engine::Ref* sender) { onNotify(sender); });
    }
  }
}

// A running event comes before a coming one: the next event is looked up only when no row in force
// qualifies. With neither, the mode stays kNothing, both frames are hidden and step does nothing.
void NodeDailyEventTimer::setDailyEventData() {
  mode = kNothing;
  shownRow.clear();
  DataMaster* master = DataMaster::getInstance();
  for (const FieldMap& row : master->getEnableDailyEventDataByUserId()) {
    const bool premiumTime = intOf(row, "IS_PREMIUM") == 1 && intOf(row, "TYPE") == kPremiumTimeType;
    // The first row that has a time table, or is a premium row of the time type, wins; rows after
    // it are not looked at.
    if (intOf(row, "TIME_TABLE") > 0 || premiumTime) {
      shownRow = row;
      mode = kUntilEnd;
      break;
    }
  }
  if (mode == kNothing) {
    shownRow = master->getNextDailyTimeTableEventDataByUserId();
    if (!shownRow.empty()) mode = kUntilStart;
  }
  frames[0]->setVisible(mode == kUntilStart);
  frames[1]->setVisible(mode == kUntilEnd);
  const std::string title = fieldOf(shownRow, "TITLE").asString();
  if (mode == kUntilStart) {
    startTime = todayAt(intOf(shownRow, "START_HOUR"), intOf(shownRow, "START_MINUTE"), intOf(shownRow, "START_DAY"));
    ui::setText(titleLabels[0], title + "開始まで");
    nextTitle = title;
  } else if (mode == kUntilEnd) {
    // A premium row carries its end as a point in time of its own, while other rows give an hour
    // and minute that are taken as today's.
    endTime = intOf(shownRow, "IS_PREMIUM") == 1 ? intOf(shownRow, "EXPIRE_AT")
                                                 : todayAt(intOf(shownRow, "END_HOUR"), intOf(shownRow, "END_MINUTE"), 0);
    ui::setText(titleLabels[1], title + "終了まで");
  }
  // Fills the time label at once, so a frame that has just become visible doesn't show an old or
  // empty time until the next tick.
  step();
}

void NodeDailyEventTimer::step() {
  if (mode == kNothing) return;
  const bool untilStart = mode == kUntilStart;
  const int64_t remaining = (untilStart ? startTime : endTime) - usertime::now();
  if (remaining <= 0) {
    // The mode is reset before the new choice, so the elapsed event no longer counts as the one on
    // show.
    mode = kNothing;
    return setDailyEventData();
  }
  ui::setText(timeLabels[untilStart ? 0 : 1], Manager::getShortTimeFormat(static_cast<double>(remaining), kMinutesStyle));
}

void NodeDailyEventTimer::onNotify(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Each tap moves one type on and wraps after the last: 0, 1, 2, 3 and back to 0.
  const int next = (AppData::getInt(kTypeKey) + 1) % kReminderModes;
  AppData::setInt(kTypeKey, next);
  if (next == kSingleReminder) {
    AppData::setInt(kTimeKey, static_cast<int>(startTime));
    // The time and title are copied at the moment of the tap. Type 2 clears them again, and since
    // taps reach 3 and 0 by way of 2, those two have nothing left to clear.
    AppData::setString(kTitleKey, nextTitle);
  } else if (next == 2) {
    AppData::setInt(kTimeKey, 0);
    AppData::setString(kTitleKey, "");
  }
  // Choosing a type other than off lifts the general block on local notifications; going back to
  // off does not set it again.
  if (next != 0) DataUser::getInstance()->isLocalNotificationDisable = false;
  ui::setButtonImage(ui::buttonItem(bell), Manager::getPathServerImage(bellPicture(next)));
  engine::log("通知TYPE[%d]", next);
}
