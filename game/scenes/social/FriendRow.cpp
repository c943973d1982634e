/*
 * Builds one friend row and supplies the sorting that goes with it. makeRow() stacks two
 * alternating pages of the leader's figures, the player icon, the plate, rank and name, and the
 * last login on a background button, reading them from the friend's record and the master data.
 * The sort index ties the parts together: it picks the key the rows are ordered by and, through
 * summaryFirst(), the page that shows first. The figure, icon and rank builders can also be used
 * on their own.
 */
#include "scenes/social/FriendRow.h"

#include <iterator>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Utf8.h"
#include "widgets/NodeCommonFriendButton.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/live/SelectParts.h"
#include "widgets/story/StoryListFrame.h"

namespace friendrow {
namespace {

constexpr float kRankHeight = 22;
// The days' pink, deep enough to read at their size on the row's paper.
constexpr const char* kDaysPink = "d6006b";
constexpr float kRankCaptionX = -218;
constexpr float kRankCaptionWidth = 52;

// A sort index selects its key by position, so the order here must match the choices offered.
// Indexes 0 to 3 are the four figures of the parameter page; from kFirstSummarySort on, the
// summary page leads.
constexpr const char* kSortKeys[] = {"LEADER_CHARA_VISUAL", "LEADER_CHARA_PERFORM", "LEADER_CHARA_VOCAL",
                                     "LEADER_CHARA_LIFE",   "LEADER_CHARA_TOTAL",   "USER_RANK",
                                     "UPDATE_AT",           "USER_INFO_UPDATE_TIME_STAMP"};
constexpr int kFirstSummarySort = 4;
constexpr float kIconSize = 98;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr float kLoginRight = 450;
constexpr float kLoginY = -9;
constexpr float kFade = 0.2f;
constexpr float kHold = 3.0f;
// One turn lasts 0.2 + 3.0 + 0.2 = 3.4 s and then waits 3.6 s, a period of 7.0 s. The first page
// is gone at 3.4, the second runs from 3.6 to 7.0, and the first starts again at 7.0, so the two
// do not overlap. Changing the fade or hold means checking this sum again.
constexpr float kHalfCycle = 3.6f;
const engine::Color4B kOutline{0, 46, 70, 255};
const engine::Color4B kShadow{0, 36, 53, 255};
constexpr engine::Size kValueBox{600, 30};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The caller creates the label and so chooses its font; everything else is set here. The anchor is
// the middle of the left edge, so the position marks where the text begins.
engine::Label* valueLabel(const std::string& text, engine::Label* label, const engine::Vec2& at, engine::Color4B colour,
                          engine::Color4B outline, engine::Color4B shadow) {
  label->setAnchorPoint({0, 0.5f});
  label->setDimensions(kValueBox.width, kValueBox.height);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  label->setTextColor(colour);
  label->enableOutline(outline, 1);
  label->enableShadow(shadow, {2, -2}, 1);
  label->setString(text);
  label->setPosition(at);
  return label;
}

// A page that fades in and out in turn with the other; the second starts half a cycle later.
engine::Node* page(const char* image, bool first) {
  engine::Node* node = engine::Node::create();
  // Lets the page's opacity reach its children, so the picture and the figures added later fade
  // along with it.
  node->setCascadeOpacityEnabled(true);
  storylist::addPicture(node, image, {0, 0});
  node->setOpacity(first ? 255 : 0);
  const auto turn = [node] {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(kFade), engine::DelayTime::create(kHold),
                                 engine::FadeOut::create(kFade), engine::DelayTime::create(kHalfCycle))));
  };
  if (first) {
    turn();
  } else {
    // The second page stays at opacity 0 through this single delay and only then begins its
    // endless turn, which keeps the offset between the pages constant.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(kHalfCycle), engine::CallFunc::create(turn)));
  }
  return node;
}

// Gives the text of the leader's captain skill. A skill id of 0 yields the word for none, and a
// master row whose ID is -1 yields the line saying that this version does not support it;
// otherwise the row's DETAIL is shown.
std::string captainSkillText(int charaId) {
  const FieldMap chara = DataMaster::getInstance()->getCharaData(charaId);
  const int skill = intOf(chara, "CAPTAIN_SKILL_ID");
  if (skill == 0) return "なし";
  const FieldMap row = DataMaster::getInstance()->getCaptainSkill(skill, intOf(chara, "CAPTAIN_SKILL_SUB_ID"));
  return intOf(row, "ID") == -1 ? "※このバージョンでは対応していません" : fieldOf(row, "DETAIL").asString();
}

// Labels placed right to left from x, each boxed to its text.
void rightToLeft(engine::Node* row, float x, float y, const std::vector<std::pair<std::string, const char*>>& parts) {
  for (const auto& [text, colour] : parts) {
    engine::Label* label = fittedLabel(text, 16);
    // x moves left by the box width before the label is placed, so each box ends where the
    // previous one began. For "3日前" from 450: the unit is 32 wide and starts at 418, the number is
    // 11.2 wide and starts at 406.8, and the caption ends there.
    x -= label->getDimensions().width;
    label->setAnchorPoint({0, 0.5f});
    label->setTextColor(Manager::hexToColor(colour, 255));
    label->setPosition(x, y);
    row->addChild(label, 1);
  }
}

// Both pages are built for each row with their figures in place; summaryFirst only decides which
// of them is visible at the start and which waits.
void addLeaderPages(engine::Node* row, const FieldMap& record, bool summaryFirst) {
  engine::Node* summary = page("image/friend/frame_info_friend_1.png", summaryFirst);
  addSummaryFigures(summary, record);
  engine::Node* params = page("image/friend/frame_info_friend_2.png", !summaryFirst);
  addParameterFigures(params, record);
  row->addChild(summary, 1);
  row->addChild(params, 1);
}

engine::Label* nameLabel(engine::Label* label, const std::string& text, const engine::Vec2& at, int outline) {
  label->setAnchorPoint({0, 0.5f});
  label->setDimensions(200, 30);
  label->setAlignment(engine::TextHAlignment::LEFT);
  label->setTextColor({255, 255, 255, 255});
  label->enableOutline(kOutline, outline);
  label->enableShadow(kShadow, {1, -1}, outline);
  label->setString(text);
  label->setPosition(at);
  return label;
}

// The rank in the rank font drawn 22 high, just after its caption "ランク" (16 px, about 48 wide).
engine::Label* rankLabel(int rank) {
  engine::Label* label = Manager::getBMLbl("font_rank");
  label->setDimensions(200, 50);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  label->setAdditionalKerning(-4);
  label->setString(std::to_string(rank));
  // Scales the font's own line height to 22, so a line height of 44 would give 0.5. The check
  // avoids a division by zero when the font reports no height.
  if (label->getLineHeight() > 0) label->setScale(kRankHeight / label->getLineHeight());
  label->setAnchorPoint({0, 0.5f});
  // -218 + 52 = -166, which leaves about 4 between the caption's text and the number.
  label->setPosition(kRankCaptionX + kRankCaptionWidth, 21);
  return label;
}

}  // namespace

void addSummaryFigures(engine::Node* page, const FieldMap& record) {
  const engine::Color4B white{245, 252, 255, 255};
  page->addChild(valueLabel(std::to_string(intOf(record, "LEADER_CHARA_TOTAL")), Manager::getCommonLbl2(22), {-106, -13},
                            white, kOutline, kShadow));
  page->addChild(valueLabel(captainSkillText(intOf(record, "LEADER_CHARA_ID")), Manager::getCommonLbl(20), {-106, -55},
                            white, kOutline, {0, 36, 36, 255}));
}

// Fills the parameter page in two columns, x -106 and 166, and two lines, y -13 and -55, each
// figure with its own text, outline and shadow colours.
void addParameterFigures(engine::Node* page, const FieldMap& record) {
  const struct {
    const char* key;
    engine::Vec2 at;
    engine::Color4B colour, outline, shadow;
  } stats[] = {
      {"LEADER_CHARA_LIFE", {-106, -13}, {231, 255, 243, 255}, {39, 130, 85, 255}, {11, 83, 47, 255}},
      {"LEADER_CHARA_VOCAL", {-106, -55}, {255, 238, 246, 255}, {133, 30, 41, 255}, {113, 21, 31, 255}},
      {"LEADER_CHARA_PERFORM", {166, -13}, {226, 248, 255, 255}, {17, 97, 124, 255}, {9, 63, 81, 255}},
      {"LEADER_CHARA_VISUAL", {166, -55}, {255, 246, 237, 255}, {127, 79, 32, 255}, {80, 47, 13, 255}},
  };
  for (const auto& stat : stats) {
    page->addChild(valueLabel(std::to_string(intOf(record, stat.key)), Manager::getCommonLbl2(22), stat.at, stat.colour,
                              stat.outline, stat.shadow));
  }
}

void addPlayerIcon(Base* scene, BaseNode* panel, engine::Node* row, const FieldMap& record) {
  NodeCommonFriendButton* icon = NodeCommonFriendButton::createWithParentNode(scene, panel, record, kIconSize);
  icon->setPosition(-419, 3);
  row->addChild(icon, 1);
  // The type of the leader character picks both the back picture and the font of the level, so the
  // two match.
  const int type = intOf(DataMaster::getInstance()->getCharaData(intOf(record, "LEADER_CHARA_ID")), "TYPE");
  storylist::addPicture(row, selectparts::levelBack(type), {-419, -45}, 2);
  engine::Label* level = Manager::getBMTypeLbl(type);
  // Centred across the icon, over the level back: the box stands on its lower-left corner.
  level->setDimensions(kIconSize, level->getDimensions().height);
  level->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  level->setString(engine::formatText("l%d", intOf(record, "LEADER_CHARA_LV")));
  // The box is as wide as the icon: from -468 its middle falls at -468 + 98 / 2 = -419, the icon's
  // x.
  level->setPosition(-468, -75);
  row->addChild(level, 2);
}

void addRank(engine::Node* row, int rank) {
  row->addChild(nameLabel(Manager::getCommonLbl2(16), "ランク", {kRankCaptionX, 22}, 1), 1);
  row->addChild(rankLabel(rank), 1);
}

engine::Label* fittedLabel(const std::string& text, int size) {
  float width = 0;
  // An estimate rather than a measurement: characters below 0x80 count 0.7 of the size and all
  // others the full size. At 16, a digit takes 11.2 and a kanji 16. rightToLeft() relies on this
  // width to line up its labels.
  for (const char32_t c : engine::utf8ToUtf32(text)) width += c < 0x80 ? size * 0.7f : static_cast<float>(size);
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(width, 30);
  label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
  label->setString(text);
  return label;
}

// Turns an age in seconds into a whole number and its unit, rounding down: 90000 gives 1 day and
// 30 gives 0 minutes. The comparisons are strict, so exactly 86400 still reads as 24 hours and
// exactly 3600 as 60 minutes.
std::pair<int, std::string> lastLogin(double secondsSince) {
  const int seconds = static_cast<int>(secondsSince);
  if (secondsSince > kSecondsPerDay) return {seconds / kSecondsPerDay, "日前"};
  if (secondsSince > kSecondsPerHour) return {seconds / kSecondsPerHour, "時間前"};
  return {seconds / kSecondsPerMinute, "分前"};
}

// Works from the record's date text, whereas the last sort key orders by the separate time stamp
// field; the two have to agree for the order to match the ages shown.
double secondsSinceLogin(const FieldMap& record) {
  const std::string date = fieldOf(record, "USER_INFO_UPDATE_DATE").asString();
  return static_cast<double>(engine::Clock::now() - Manager::getTimeStamp(date));
}

FieldMapList sorted(const FieldMapList& rows, int sortIndex) {
  // An index outside the key table leaves the rows in the order they came.
  if (sortIndex < 0 || sortIndex >= static_cast<int>(std::size(kSortKeys))) return rows;
  return DataUser::sortData(rows, kSortKeys[sortIndex], false);
}

bool summaryFirst(int sortIndex) { return sortIndex >= kFirstSummarySort; }

engine::Node* makeRow(Base* scene, BaseNode* panel, const FieldMap& record, bool summaryFirst) {
  // Tapping the row's background only writes a log line; the reactions belong to the icon and to
  // the buttons a panel adds.
  NodeCommonScrollButton* row = NodeCommonScrollButton::createWithParams(
      Manager::getPathServerImage("image/friend/frame_info_friend_0.png"), [](engine::Ref*) { engine::log("dmy"); });
  row->setEffectEnable(false);
  // The pages go in before the plate and the labels: they share z 1, where later children are
  // drawn on top.
  addLeaderPages(row, record, summaryFirst);
  addPlayerIcon(scene, panel, row, record);
  const std::string plate = Manager::getPathServerPlate(intOf(record, "PLATE_ID"));
  // A record whose plate gives no picture path simply has no plate.
  if (!plate.empty()) storylist::addPicture(row, plate, {-302, -3}, 1);
  addRank(row, intOf(record, "USER_RANK"));
  row->addChild(nameLabel(Manager::getCommonLbl(18), fieldOf(record, "USER_NAME").asString(), {-116, 24}, 2), 1);
  const auto [number, unit] = lastLogin(secondsSinceLogin(record));
  // Listed from the right edge inwards, so on screen it reads caption, number, unit.
  rightToLeft(row, kLoginRight, kLoginY, {{unit, "363636"}, {std::to_string(number), kDaysPink}, {"最終ログイン ", "363636"}});
  return row;
}

}  // namespace friendrow
