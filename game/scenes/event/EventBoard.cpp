/*
 * Rotates short news lines on a frame, one caption and term at a time. The first onEnter reads the
 * event state and the daily events, then setUpUi turns them into ordered lines and builds one
 * layer for each. With two or more layers, changeLayer fades from one to the next and schedules
 * itself again. The terms are made into text once, during set-up, so a remaining time on the board
 * does not count down.
 */
#include "scenes/event/EventBoard.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "framework/Ui.h"

namespace {

enum EventType { kScore = 1, kExchange = 2, kTeamScore = 3, kLevelUp = 4 };
enum Status { kRunning = 1, kClosing = 2, kResults = 3 };
constexpr int kPowerUpType = 3;
constexpr int kExperienceType = 5;
constexpr int kLineSize = 17;
constexpr int kMinutesStyle = 1;
constexpr int kFrameZ = -1;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Picks the row for the head of the board: type 3, or type 5 when it is premium. A type 5 row that
// is not premium gets no line, because linesOf leaves both types out of the rest.
bool isFront(const FieldMap& row) {
  const int type = intOf(row, "TYPE");
  return type == kPowerUpType || (type == kExperienceType && intOf(row, "IS_PREMIUM") == 1);
}

std::string dailyTitle(const FieldMap& row) {
  switch (intOf(row, "TYPE")) {
    case kPowerUpType:
      return "強化プログラム";
    case kExperienceType:
      return "ライブ経験値アップ";
    case 7:
      return "親密度ボーナス";
    case 8:
      return "ストーリーPtボーナス";
    default:
      return fieldOf(row, "TITLE").asString();
  }
}

}  // namespace

EventBoard* EventBoard::createWithParent(Base* scene) { return createForScene<EventBoard>(scene); }

void EventBoard::onEnter() {
  BaseNode::onEnter();
  // A node can be entered more than once; without this guard the frame and the line layers would
  // be added again.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  initValues();
  setUpUi();
}

void EventBoard::initValues() {
  DataMaster* master = DataMaster::getInstance();
  const FieldMap open = master->getEventOpenData();
  eventType = intOf(open, "eventType");
  eventStatus = intOf(open, "eventStatus");
  // eventLines indexes entries 0 to 2 without a check, so this list must keep its three entries
  // even when some are blank.
  terms = {fieldOf(open, "termStr1").asString(), fieldOf(open, "termStr2").asString(), fieldOf(open, "termStr3").asString()};
  dailyEvents = master->getEnableDailyEventDataByUserId();
}

EventBoard::Line EventBoard::dailyLine(const FieldMap& row) {
  const int64_t now = usertime::now();
  // The default end is a time of today: END_HOUR 21 and END_MINUTE 30 add 75600 + 1800 = 77400
  // seconds to the day's hour 0.
  int64_t end = usertime::localHourOfDay(now, 0) + intOf(row, "END_HOUR") * 3600 + intOf(row, "END_MINUTE") * 60;
  // Premium is tested first, so a premium row ends at its EXPIRE_AT even if it is also open by
  // weekday.
  if (intOf(row, "IS_PREMIUM") == 1) {
    end = intOf(row, "EXPIRE_AT");
  } else if (fieldOf(row, "IS_WDAY_OPEN").asBool()) {
    end = intOf(row, "END_AT");
  }
  return {dailyTitle(row) + "終了まで", Manager::getShortTimeFormat(static_cast<double>(end - now), kMinutesStyle)};
}

std::vector<EventBoard::Line> EventBoard::eventLines() const {
  const std::string& t1 = terms[0];
  const std::string& t2 = terms[1];
  const std::string& t3 = terms[2];
  // Type and status are packed into one number, so type 3 in status 2 is 32; this stays
  // unambiguous while a status is below 10. Level-up and exchange events have no case for status
  // 3, so 43 and 23 give no lines.
  switch (eventType * 10 + eventStatus) {
    case kTeamScore * 10 + kRunning:
      return {{"チーム対抗イベント開催中", t1}, {"イベント期間", t2}};
    case kTeamScore * 10 + kClosing:
      return {{"イベント結果発表まで", t1}};
    case kTeamScore * 10 + kResults:
      return {{"チーム対抗イベント結果発表中", ""}};
    case kLevelUp * 10 + kRunning:
      return {{"目指せ上限突破！開催中", t1}, {"イベント期間", t2}, {"交換期間", t3}};
    // The place of a term depends on the status: the exchange period is the third string while the
    // event runs, but the second one here.
    case kLevelUp * 10 + kClosing:
      return {{"イベント期間終了まで ", t1}, {"交換期間", t2}};
    case kExchange * 10 + kRunning:
      return {{"ポイント交換イベント開催中", t1}, {"イベント期間", t2}, {"交換期間", t3}};
    case kExchange * 10 + kClosing:
      return {{"ポイント交換期限まで", t1}, {"交換期間", t2}};
    case kScore * 10 + kRunning:
      return {{"スコアイベント開催中", t1}, {"イベント期間", t2}};
    case kScore * 10 + kClosing:
      return {{"イベント結果発表まで", t1}};
    case kScore * 10 + kResults:
      return {{"スコアイベント結果発表中", ""}};
    default:
      return {};
  }
}

std::vector<EventBoard::Line> EventBoard::linesOf() const {
  std::vector<Line> lines;
  // Only the first front row is shown; later ones are dropped.
  const auto front = std::find_if(dailyEvents.begin(), dailyEvents.end(), isFront);
  if (front != dailyEvents.end()) lines.push_back(dailyLine(*front));
  for (const Line& line : eventLines()) lines.push_back(line);
  FieldMapList back;
  for (const FieldMap& row : dailyEvents) {
    const int type = intOf(row, "TYPE");
    if (type != kPowerUpType && type != kExperienceType) back.push_back(row);
  }
  // The stable sort keeps rows of one type in the order the master data gave them: types 8, 7, 9,
  // 7 become 7, 7, 8, 9 with the two 7s unswapped.
  std::stable_sort(back.begin(), back.end(), [](const FieldMap& a, const FieldMap& b) { return intOf(a, "TYPE") < intOf(b, "TYPE"); });
  for (const FieldMap& row : back) lines.push_back(dailyLine(row));
  return lines;
}

void EventBoard::setUpUi() {
  const std::vector<Line> lines = linesOf();
  // With nothing to tell, not even the frame is added.
  if (lines.empty()) return;
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/home/frame_event_news.png"));
  frame->setAnchorPoint({0, 0});
  frame->setPosition(0, 0);
  addChild(frame, kFrameZ);
  const engine::Size size = frame->getContentSize();
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::Node* layer = engine::Layer::create();
    // The fades change the layer's opacity; the labels follow it only with cascading on.
    layer->setCascadeOpacityEnabled(true);
    engine::Label* caption = Manager::getCommonLbl(kLineSize);
    caption->setTextColor(Manager::hexToColor("ffffff", 255));
    caption->setString(lines[i].caption);
    engine::Label* term = Manager::getCommonLbl(kLineSize);
    term->setTextColor(Manager::hexToColor("fff000", 255));
    term->setString(lines[i].term);
    layer->addChild(caption, 1);
    layer->addChild(term, 1);
    Manager::setTextAlignMultiLbl({caption, term}, {size.width / 2, size.height / 2}, 1);
    layer->setOpacity(i == 0 ? 255 : 0);
    addChild(layer, 0);
    lineLayers.push_back(layer);
  }
  // A single line stays still: its next index would be its own, and it would fade out and in on
  // itself.
  if (lineLayers.size() >= 2) changeLayer(0);
}

// The line shown stays, then fades out while the next one waits and fades in, and so on
// round the lines.
void EventBoard::changeLayer(size_t index) {
  engine::Node* shown = lineLayers[index];
  const size_t nextIndex = (index + 1) % lineLayers.size();
  engine::Node* next = lineLayers[nextIndex];
  shown->runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds), engine::FadeOut::create(kFadeSeconds)));
  // The next line starts at 3.2 s, just when the shown one has faded out, and is full at 3.4 s.
  // The call comes last in the sequence, so both fades are over before the next round starts.
  next->runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds + kFadeSeconds),
                                           engine::FadeIn::create(kFadeSeconds),
                                           engine::CallFunc::create([this, nextIndex] { changeLayer(nextIndex); })));
}
