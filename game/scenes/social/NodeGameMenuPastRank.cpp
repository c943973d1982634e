/*
 * Builds the list of past event results, after giving team-score rows one chance to get a missing
 * personal rank from the server. onEnter() loads the character for the background and starts a
 * walk over the rows; the walk stops at a row that needs a summary and goes on when the answer
 * comes in through eventFromView(). rows, checkIndex and askedEvents_ carry the walk's state
 * between those calls. The pictures are built only when the walk has reached the end of rows, so
 * the lines can show the ranks stored on the way.
 */
#include "scenes/social/NodeGameMenuPastRank.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/event/EventParts.h"
#include "widgets/social/CharaBackground.h"

namespace ep = eventparts;

namespace {

constexpr int kTeamScoreEvent = 3;
constexpr float kListWidth = 907;
constexpr float kListHeight = 507;
constexpr float kLinePitch = 169;
constexpr float kDiscWidth = 120;
constexpr float kRankScale = 0.55f;
constexpr float kRankKerning = -7;
constexpr float kRankBoxWidth = 1000;
constexpr int kTopZ = 3;
constexpr engine::Color4B kClearShade{0, 0, 0, 0};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Hours go unpadded and minutes take two digits: month 4, day 1, hour 9, minute 5 gives "4/1
// 9:05".
std::string periodOf(const FieldMap& row) {
  return engine::formatText("%d/%d %d:%02d〜%d/%d %d:%02d", intOf(row, "START_MONTH"), intOf(row, "START_DAY"),
                            intOf(row, "START_HOUR"), intOf(row, "START_MINUTE"), intOf(row, "END_MONTH"),
                            intOf(row, "END_DAY"), intOf(row, "END_HOUR"), intOf(row, "END_MINUTE"));
}

// For a team-score event this reads the same column that checkTeamrank() tests for 0 and
// storeTeamRanks() fills.
int finalRankOf(const FieldMap& row) {
  return intOf(row, intOf(row, "TYPE") == kTeamScoreEvent ? "FINAL_TOTAL_USER_EVENT_POINT_RANK"
                                                          : "FINAL_TOTAL_EVENT_POINT_RANK");
}

}  // namespace

NodeGameMenuPastRank* NodeGameMenuPastRank::createWithParent(Base* scene) {
  return createForScene<NodeGameMenuPastRank>(scene);
}

void NodeGameMenuPastRank::onEnter() {
  BaseNode::onEnter();
  // onEnter() can run more than once for one node; without this a second entry would start the
  // walk again and add a second set of pictures.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  initValues();
}

void NodeGameMenuPastRank::initValues() {
  DataUser* user = DataUser::getInstance();
  const FieldMap leader = user->getLeaderCharaInfo();
  charaId = intOf(leader, "CHARA_ID");
  charaStatus = intOf(leader, "STATUS");
  const FieldMap profile = user->userProfileData_get();
  // Only the character is replaced. charaStatus stays the leader's, so leader 12 with profile
  // character 30 gives 30 with the STATUS of 12.
  if (intOf(profile, "LINK_LEADER_TO_PROFILE") == 1) charaId = intOf(profile, "PROFILE_CHARA_ID");
  checkIndex = 0;
  checkTeamrank();
}

// A team-score event still without its personal rank stops the walk until its summary is
// in; one the server has no rank for either is passed on the next walk.
void NodeGameMenuPastRank::checkTeamrank() {
  // Read afresh on each call, because storeTeamRanks() has just changed the history. checkIndex is
  // kept, so the walk resumes at the row it asked about.
  rows = DataUser::getInstance()->getPastRankingData();
  for (; checkIndex < static_cast<int>(rows.size()); ++checkIndex) {
    const FieldMap& row = rows[static_cast<size_t>(checkIndex)];
    const int eventId = intOf(row, "EVENT_ID");
    if (intOf(row, "TYPE") != kTeamScoreEvent || intOf(row, "FINAL_TOTAL_USER_EVENT_POINT_RANK") != 0) continue;
    // insert().second is false for an event asked before. If row 2 was asked and still has rank 0,
    // the next call passes it here and goes on to row 3 instead of asking for ever.
    if (!askedEvents_.insert(eventId).second) continue;
    DataServer::getInstance()->getTeamScoreEventSummary({{"EVENT_ID", eventId}});
    return;
  }
  setUpUi();
}

void NodeGameMenuPastRank::storeTeamRanks() {
  // Once the walk has ended checkIndex equals rows.size(), so a late answer stops here instead of
  // reading past the end and building the screen twice.
  if (checkIndex >= static_cast<int>(rows.size())) return;
  DataUser* user = DataUser::getInstance();
  DataServer* server = DataServer::getInstance();
  FieldMap history = user->userTeamScoreEventHistory_get(intOf(rows[static_cast<size_t>(checkIndex)], "EVENT_ID"));
  const int teamId = intOf(history, "TEAM_ID");
  // Stays 0 when the player's team is not in the summary.
  int teamRank = 0;
  for (const FieldMap& team : server->getTeamScoreEventSummaryDatas()) {
    if (intOf(team, "teamid") == teamId) teamRank = intOf(team, "ranking");
  }
  history["FINAL_TOTAL_USER_EVENT_POINT_RANK"] = std::to_string(intOf(server->getTeamScoreEventSummaryData(), "allpointranking"));
  history["FINAL_MY_TEAM_RANK"] = std::to_string(teamRank);
  // Stored before checkTeamrank() reads the rows again; in the other order the row would be passed
  // with its old rank of 0.
  user->userTeamScoreEventHistory_update(history);
  checkTeamrank();
}

void NodeGameMenuPastRank::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  // Fully transparent: the layer carries the touch barrier and the screen's nodes and darkens
  // nothing.
  engine::LayerColor* shade = engine::LayerColor::create(kClearShade, w, h);
  popup::addTouchBarrier(shade);
  addChild(shade);
  if (DataUser::getInstance()->isWideScreen != 0) ep::addPicture(shade, "image/bg/bg_x0.png", {w / 2, h / 2}, 0);
  backgroundSprite = ui::sprite(charaBackgroundPath(charaId, charaStatus));
  backgroundSprite->setPosition(w / 2, h / 2);
  shade->addChild(backgroundSprite, 0);
  slideLeftNodes.push_back(ep::addPicture(shade, "image/another/header_rank.png", {w / 2 - 328, h / 2 + 270}, kTopZ));
  slideLeftNodes.push_back(
      ep::addButton(shade, "image/system/btn_back.png", {w / 2 - 488, h / 2 + 270}, kTopZ, [this](engine::Ref* s) { onBack(s); }));
  engine::Node* list = engine::Layer::create();
  list->setContentSize(visibleSize);
  shade->addChild(list, 1);
  slideRightNodes.push_back(list);
  ep::addPicture(list, "image/another/popup_2.png", {w / 2, h / 2 - 40}, 0);
  // Three lines fill the window exactly (3 * 169 = 507); a fourth makes the content 676 high. The
  // lower bound keeps a short list at the top of the window, since the lines are placed downwards
  // from height.
  const float height = std::max(kListHeight, kLinePitch * static_cast<float>(rows.size()));
  engine::ScrollView* view = ep::addListWindow(*this, list, {kListWidth, kListHeight}, height, {(w - kListWidth) / 2, h / 2 - 300});
  for (size_t i = 0; i < rows.size(); ++i) {
    // The middle of the line's band: with four lines the first stands at 676 - 84.5 = 591.5 and
    // the last at 84.5.
    addLine(view->getInnerContainer(), rows[i], height - kLinePitch * static_cast<float>(i) - kLinePitch / 2);
  }
  setOutPosition();
  showNodes("onEndShowNodes");
}

engine::Node* NodeGameMenuPastRank::addLine(engine::Node* container, const FieldMap& row, float y) {
  engine::Node* frame = ep::addPicture(container, "image/another/frame_rank.png", {kListWidth / 2, y}, 1);
  const float width = frame->getContentSize().width;
  std::string disc = Manager::getPathServerImage(engine::formatText("image/music/img_disc%d.png", intOf(row, "MUSIC_ID")));
  if (!engine::FileUtils::getInstance().isFileExist(disc)) disc = Manager::getPathServerImage("image/btn_dmy.png");
  engine::Node* discSprite = ui::sprite(disc);
  // Brings a disc of whatever size to 120 wide, so a 240 wide picture gets scale 0.5. The lower
  // bound of 1 keeps a picture without width from dividing by zero.
  discSprite->setScale(kDiscWidth / std::max(1.0f, discSprite->getContentSize().width));
  discSprite->setPosition(92, 82);
  frame->addChild(discSprite, 1);
  const auto line = [&](const std::string& text, int size, float boxWidth, float boxHeight, float at) {
    engine::Label* label = ep::addLabel(frame, text, size, ep::kInk, {boxWidth, boxHeight}, engine::TextHAlignment::LEFT, {286, at});
    label->setAdditionalKerning(size == 20 ? -1 : 0);
  };
  line(Manager::getCommaFormat(intOf(row, "FINAL_TOTAL_EVENT_POINT")) + " Pt", 20, width, 50, 79);
  line(Manager::getCommaFormat(intOf(row, "FINAL_HIGH_SCORE")), 20, width, 50, 41);
  line(periodOf(row), 18, 500, 48, 0);
  engine::Label* rank = Manager::getBMLbl("font_ranking");
  // The wide box with centred text keeps the number centred on its position however many digits it
  // has.
  rank->setDimensions(kRankBoxWidth, 0);
  rank->setAlignment(engine::TextHAlignment::CENTER);
  rank->setAdditionalKerning(kRankKerning);
  rank->setScale(kRankScale);
  rank->setString(Manager::getCommaFormat(finalRankOf(row)) + "r");
  rank->setPosition(184, 14);
  frame->addChild(rank, 2);
  return frame;
}

void NodeGameMenuPastRank::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTopFromPastRank"); }

// The first name is the one onBack() hands to slideOutOnBack(), translated here for the parent
// scene. The second resumes the walk that checkTeamrank() left waiting.
void NodeGameMenuPastRank::eventFromView(std::string name, engine::Ref*) {
  if (name == "backToTopFromPastRank") {
    parentScene->eventFromView("backToProfileFromPastRank", nullptr);
  } else if (name == "onGetTeamScoreEventSummaryComplete") {
    storeTeamRanks();
  }
}
