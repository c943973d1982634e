/*
 * Runs the event's home panel, from loading its values to leaving for a room, a list or the rules.
 * init works out phase, points and next reward first, because the buttons and the point frame are
 * built from them. A tap is checked, then an event name goes through hideNodes or straight to
 * eventFromView, which acts on it or forwards it to the parent scene. Random matching stays here:
 * autoJoinStep sends the request, and the answer returns through eventFromView as a retry, a new
 * room or the move to member waiting.
 */
#include "scenes/pvp/NodePvpTop.h"
#include "widgets/event/EventRules.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"
#include "widgets/NodeCommonRule.h"
#include "widgets/event/EventParts.h"

namespace {

constexpr int kHomeSceneId = 0;
constexpr int kButtonZ = 3;
constexpr int kRowZ = 2;
constexpr const char* kText = "363636";
constexpr int kRuleZ = 10;

}  // namespace

NodePvpTop* NodePvpTop::createWithParent(Base* scene) { return createForScene<NodePvpTop>(scene); }

// Returns true even when initValues sends the player home: the panel then exists without its UI
// while the scene changes. Loading is closed on both paths, so a refused visit does not leave the
// loading display up.
bool NodePvpTop::init() {
  if (!BaseNode::init()) return false;
  getSize();
  if (initValues()) setUpUi();
  parentScene->closeLoading();
  return true;
}

// False when the player is sent home (no event, or outside its dates).
bool NodePvpTop::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  pvpEventRow = master->getPvpData(user->eventId);
  roomType = fieldOf(pvpEventRow, "ROOM_TYPE").asInt();
  // Shared through DataUser, so code outside this panel can read the room type of the current
  // event.
  user->pvpRoomType = roomType;
  autoJoinTime = 0;
  autoJoinSpan = user->pvpRequestSpanRoom;
  autoJoinRetry = 0;
  eventRow = master->getEvent(user->eventListId);
  // An event id of 0 gives -1 without looking at the dates, and any negative phase leads home. The
  // other phases steer the panel: 0 opens the room buttons, 1 shows the rank as still being
  // tallied, and kResults settles the rewards.
  phase = user->eventId == 0 ? -1 : eventrules::phaseOf(eventRow, usertime::now());
  if (phase < 0) {
    Manager::gotoScene(kHomeSceneId);
    return false;
  }
  personalRewards = master->getPvpEventRewardPersonal(user->eventId);
  const FieldMap summary = DataServer::getInstance()->getPvpEventSummaryData();
  totalPoint = fieldOf(summary, "totaleventpoint").asInt();
  pointRank = fieldOf(summary, "pointranking").asInt();
  // Needs personalRewards and totalPoint, so it runs after both are filled.
  setNextRewardData();
  showResult = false;
  // Runs after the summary is read, since settling uses totalPoint and pointRank. showResult is
  // cleared just before, so it can become true only through settle.
  if (phase == eventrules::kResults) settle();
  return true;
}

// Once the results are out: the rank rewards once, the final values kept, the animation.
void NodePvpTop::settle() {
  DataUser* user = DataUser::getInstance();
  FieldMap history = user->userPvpEventHistory_get(user->eventId);
  const int64_t now = usertime::now();
  // A player without points has nothing to be rewarded for: the history is marked and stored, and
  // showResult stays false, so no animation follows.
  if (totalPoint <= 0) {
    eventrules::markSettled(history, now);
    return user->userPvpEventHistory_update(history);
  }
  // A non-zero status means an earlier visit already settled this event; returning here is what
  // keeps the rank rewards from being granted twice.
  if (fieldOf(history, "PRESENT_STATUS").asInt() != 0) return;
  // The mark and the final values go into the local history copy first, because that copy is what
  // settlePvpEventRewards receives together with the rank.
  eventrules::markSettled(history, now);
  eventrules::keepFinalValues(history, {.points = totalPoint, .pointRank = pointRank});
  // Not stored: the next visit settles again.
  showResult = user->settlePvpEventRewards(history, pointRank);
}

// Takes the first row whose POINT is above the total, so the rows must come in ascending order for
// it to be the nearest one. With 150 points and rows at 100, 200 and 500, the 100 row is skipped,
// the 200 row is kept and the gap is 50. A total equal to a row's POINT counts as reached. If no
// row is left, the gap stays 0 and the reward row stays empty.
void NodePvpTop::setNextRewardData() {
  nextRewardRow.clear();
  pointsToNextReward = 0;
  for (const FieldMap& row : personalRewards) {
    if (fieldOf(row, "POINT").asInt() <= totalPoint) continue;
    nextRewardRow = row;
    pointsToNextReward = fieldOf(row, "POINT").asInt() - totalPoint;
    return;
  }
}

void NodePvpTop::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::panelLayer(*this);
  // The three room buttons take their pictures from a folder named after the room type, so a new
  // room type needs its own folder with all three files.
  const std::string common = "image/event/pvp/common/" + std::to_string(roomType) + "/";
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::button(common + "btn_make_live.png", [this](engine::Ref* s) {
    btnEffect(dynamic_cast<engine::Node*>(s));
    onRoomButton("onToRoomCreate");
  }), {w / 2 - 191, h / 2 + 90}, kButtonZ));
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::button(common + "btn_add_live.png", [this](engine::Ref* s) {
    btnEffect(dynamic_cast<engine::Node*>(s));
    onRoomButton("onToEnterPrivateRoom");
  }), {w / 2 - 191, h / 2 - 90}, kButtonZ));
  slideRightNodes.push_back(pvpui::placed(layer, pvpui::button(common + "btn_random_live.png", [this](engine::Ref* s) {
    btnEffect(dynamic_cast<engine::Node*>(s));
    onRoomButton("onToRandomMatching");
  }), {w / 2 + 171, h / 2}, kButtonZ));
  addPointFrame();
  const float x0 = w / 2 - 478;
  const float y = h / 2 - 261;
  // During phase 1 the ranking is a plain picture without a callback, so the list cannot be opened
  // while the ranks are being tallied.
  engine::Node* ranking = phase == 1 ? pvpui::picture("image/event/btn_ranking_no.png")
                                     : pvpui::button("image/event/btn_ranking.png", [this](engine::Ref* s) {
                                         Manager::playSE(Manager::kSePositive, false);
                                         btnEffect(dynamic_cast<engine::Node*>(s));
                                         hideNodes("onRankingList");
                                       });
  slideLeftNodes.push_back(pvpui::placed(layer, ranking, {x0, y}, kRowZ));
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::button("image/event/btn_reward.png", [this](engine::Ref* s) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    hideNodes("onRewardList");
  }), {x0 + 78, y}, kRowZ));
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::button("image/event/btn_rule.png", [this](engine::Ref* s) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    hideNodes("onRule");
  }), {x0 + 156, y}, kRowZ));
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodePvpTop::addPointFrame() {
  engine::Node* frame = pvpui::picture("image/pvp/frame_point.png");
  // Anchored at its top-left corner, so the position given next is that corner and not the middle
  // of the frame.
  frame->setAnchorPoint({0, 1});
  slideLeftNodes.push_back(pvpui::placed(panelLayer, frame, {visibleSize.width / 2 - 228, visibleSize.height / 2 - 206}, 1));
  // Builds the column name from its two halves: "START" and "MONTH" read START_MONTH from the
  // event row.
  const auto date = [&](const char* prefix, const char* part) {
    return fieldOf(eventRow, std::string(prefix) + "_" + part).asInt();
  };
  // Only the minutes are padded to two digits: day 3, 9 o'clock and minute 5 read "3 9:05".
  const std::string period = engine::formatText("%d/%d %d:%02d〜%d/%d %d:%02d", date("START", "MONTH"), date("START", "DAY"),
                                             date("START", "HOUR"), date("START", "MINUTE"), date("END", "MONTH"),
                                             date("END", "DAY"), date("END", "HOUR"), date("END", "MINUTE"));
  pvpui::placed(frame, pvpui::label(period, 13, kText, engine::TextHAlignment::CENTER, {320, 30}), {72, 51});
  // The phase is tested before the rank, so a rank already present in the summary stays hidden
  // during the tally. A rank of 0 means unranked and shows dashes.
  const std::string rank = phase == 1      ? "集計中"
                           : pointRank == 0 ? "---"
                                            : engine::formatText("%s位", Manager::getCommaFormat(pointRank).c_str());
  pvpui::placed(frame, pvpui::label(rank, 18, kText, engine::TextHAlignment::CENTER, {200, 30}), {156, 9});
  eventparts::addValueRow(frame, Manager::getCommaFormat(totalPoint), "Pt", {631, 54});
  // No further reward: "Max" takes the place of the gap, and the early return also leaves out the
  // button that opens the popup.
  if (pointsToNextReward < 1) {
    pvpui::placed(frame, pvpui::label("Max", 18, kText, engine::TextHAlignment::CENTER, {200, 30}), {462, 9});
    return;
  }
  eventparts::addValueRow(frame, Manager::getCommaFormat(pointsToNextReward), "Pt", {582, 9});
  pvpui::placed(frame, pvpui::button("image/event/btn_confirm.png", [this](engine::Ref* s) { onNextReward(s); }), {686, 31},
                kRowZ);
}

void NodePvpTop::onNextReward(engine::Ref* sender) {
  if (pointsToNextReward == 0) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  eventparts::showNextRewardPopup(*this, nextRewardRow, pointsToNextReward);
}

// Tells the caller to stop, and has already put up the popup by then. Its positive choice names
// "onGotoSale", which PvpTopScene answers by stopping the sample and changing scene.
bool NodePvpTop::isMemberOver() {
  if (!DataUser::getInstance()->isMemberOver()) return false;
  parentScene->showPopup({{"type", 1},
                          {"title", "メンバー数超過"},
                          {"message", "メンバー数の上限を開放、\nまたはメンバーとお別れを\nして下さい。"},
                          {"negativeSelector", ""},
                          {"positiveSelector", "onGotoSale"}});
  return true;
}

// Common gate of the three room buttons. The checks run in order: event open, no transition under
// way, member limit, stamina. A refusal at any of them returns before isAnimating is set, so the
// buttons keep working afterwards.
void NodePvpTop::onRoomButton(const char* ending) {
  if (phase != 0) return;
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  if (isMemberOver()) return;
  // Brings the stored stamina up to date before it is compared; an old value could turn away a
  // player who has recovered enough. Exactly 5 is enough to pass.
  Manager::updateUserStamina();
  if (DataUser::getInstance()->userStamina < kLeastStamina) {
    parentScene->showStaminaRecoverWayPopup(0);
    return;
  }
  // Blocks further taps until eventFromView handles the create or enter event, or autoJoinStep
  // sends its request; both clear it again.
  isAnimating = true;
  const std::string next = ending;
  // Matching happens on this panel, so its nodes stay in place until a room is found; the other
  // two ways slide them out first.
  if (next == "onToRandomMatching") return eventFromView(next, nullptr);
  hideNodes(next);
}

void NodePvpTop::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onToRoomCreate" || name == "onToEnterPrivateRoom") {
    isAnimating = false;
    parentScene->eventFromView(name == "onToRoomCreate" ? "gotoRoomCreate" : "gotoEnterPrivateRoom", this);
  } else if (name == "onToRandomMatching") {
    // Built once and kept in the field, so each retry sends the same request.
    autoJoinMap = pvp::joinMap("eid", std::to_string(fieldOf(pvpEventRow, "ID").asInt()));
    // Starts the clock already past the span, so the first scheduled step sends the request
    // without waiting.
    autoJoinTime = autoJoinSpan + 1;
    parentScene->showLoading();
    schedule([this](float dt) { autoJoinStep(dt); }, 0, "autoJoin");
  } else if (name == "onPvpAutoJoinRoomNotFound") {
    // Each retry waits a full span, because the step reset the clock when it sent the last
    // request. Counting from 0, the first request can be followed by four retries; the fifth "not
    // found" falls through to creating a room.
    if (autoJoinRetry < kMaxAutoJoinRetries) {
      ++autoJoinRetry;
      schedule([this](float dt) { autoJoinStep(dt); }, 0, "autoJoin");
      return;
    }
    parentScene->closeLoading();
    // With no room to join, the player opens a public one, where other players' matching can find
    // it.
    DataServer::getInstance()->pvpRoomCreate(pvp::createMap(pvpEventRow, false, fieldOf(pvpEventRow, "ID").asInt()));
  } else if (name == "onPvpAutoJoinComplete" || name == "onPvpRoomCreateComplete") {
    // Joining and creating end alike: the nodes slide out and the event named here takes the scene
    // to member waiting.
    hideNodes("gotoMemberWaiting");
  } else if (name == "gotoMemberWaiting" || name == "onRankingList" || name == "onRewardList") {
    parentScene->eventFromView(name, this);
  } else if (name == "onRule") {
    if (NodeCommonRule* rule = NodeCommonRule::createWithParent(parentScene, this, {{"RULE_ID", fieldOf(pvpEventRow, "RULE_ID")}})) {
      addChild(rule, kRuleZ);
    }
    // The rules cover the panel, so the header and home button go away until "onRuleEnd" restores
    // them and slides the nodes back in.
    parentScene->setCommonHeaderVisible(false);
    parentScene->setHomeBtnVisible(false);
  } else if (name == "onRuleEnd") {
    parentScene->setCommonHeaderVisible(true);
    parentScene->setHomeBtnVisible(true);
    showNodes("onEndShowNodes");
  } else {
    BaseNode::eventFromView(name, sender);
  }
}

// Called each frame while scheduled under "autoJoin", and sends at most one request per schedule.
// With a span of 3 the first search starts at 4 and fires at once; a retry starts at 0 and fires
// on the first frame where the sum exceeds 3. It unschedules itself before sending, so no second
// request goes out while the answer is pending.
void NodePvpTop::autoJoinStep(float dt) {
  autoJoinTime += dt;
  if (autoJoinTime <= autoJoinSpan) return;
  isAnimating = false;
  autoJoinTime = 0;
  unschedule("autoJoin");
  DataServer::getInstance()->pvpAutoJoin(autoJoinMap);
}
