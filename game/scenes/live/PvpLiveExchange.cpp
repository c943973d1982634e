/*
 * Moves a PvP live through three phases. step acts whenever the timer passes the span: while
 * playing it posts the combo, and after onOwnResultSent it asks for the room. The answers reach
 * takeResults, which waits for the others or, on a timeout, leaves them out, then ranks the
 * finished rows and fills the user's live result and the point post. applyRelations and
 * settlePoints work later on that stored data, so they must follow it.
 */
#include "scenes/live/PvpLiveExchange.h"

#include <cmath>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/live/LiveEventTotals.h"

namespace {

constexpr int kPartyChosen = 400;
constexpr int kLiveFinished = 1100;
constexpr int kCoinItemType = 1;

int textInt(const FieldMap& row, const char* key) { return leadingInt(fieldOf(row, key).asString()); }

}  // namespace

// Without a positive span the timer would pass on nearly every frame, so 3 s is used instead.
PvpLiveExchange::PvpLiveExchange(float span) : span_(span > 0 ? span : kDefaultSpan) {}

void PvpLiveExchange::step(float dt, bool songRunning, int combo) {
  timer_ += dt;
  if (timer_ <= span_) return;
  timer_ = 0;
  DataServer* server = DataServer::getInstance();
  const std::string& room = DataUser::getInstance()->pvpRoomId;
  if (phase_ == kPlaying && songRunning) {
    server->postPvpLive({{"rid", room}, {"mv1", combo}});
  } else if (phase_ == kWaitingForResults) {
    server->getPvpRoom(room, false);
  }
}

void PvpLiveExchange::onOwnResultSent() {
  phase_ = kWaitingForResults;
  // Puts the timer past the span, so the next step polls at once.
  timer_ = span_ + 1;
}

bool PvpLiveExchange::onRoomAnswer(LivePosts& posts, int rank, const FieldMap& musicRow) {
  return takeResults(posts, rank, musicRow, false);
}

bool PvpLiveExchange::onRoomTimedOut(LivePosts& posts, int rank, const FieldMap& musicRow) {
  return takeResults(posts, rank, musicRow, true);
}

bool PvpLiveExchange::takeResults(LivePosts& posts, int rank, const FieldMap& musicRow, bool roomOver) {
  // Answers before the own result is sent or after the results are set change nothing, so the
  // results are filled in once.
  if (phase_ != kWaitingForResults) return false;
  DataUser* user = DataUser::getInstance();
  FieldMapList finished;
  for (const FieldMap& row : DataUser::sortData(DataServer::getInstance()->getSavedPvpRoom(), "roid", true)) {
    const int status = textInt(row, "rst");
    // Rows below 400 are ignored and rows from 400 to 1099 are not finished yet: with 1100, 700
    // and 100 a normal answer returns false at 700, while a timeout keeps the 1100 row alone.
    if (status < kPartyChosen || (roomOver && status < kLiveFinished)) continue;
    if (status < kLiveFinished) return false;
    finished.push_back(row);
  }
  phase_ = kResultsIn;
  const std::string own = fieldOf(user->userInfo_get(), "USER_ID").asString();
  // Stays 0 when the player's own row is not among the finished ones.
  int place = 0;
  const FieldMapList ranking = DataUser::sortData(finished, "mv2", false);
  for (size_t i = 0; i < ranking.size(); ++i) {
    if (fieldOf(ranking[i], "uid").asString() == own) place = static_cast<int>(i) + 1;
  }
  DataMaster* master = DataMaster::getInstance();
  const float bonus = fieldOf(master->getPvpRankBonus(user->eventId, place), "BONUS").asFloat();
  const int base = master->getPvpEventPointNum(rank, fieldOf(musicRow, "POINT_PVP_EVENT").asInt());
  // Base 155 with a bonus of 10 gives 170.5, rounded up to 171.
  const int points = static_cast<int>(std::ceil(static_cast<float>(base) * (bonus + 100) / 100));
  user->liveResult["pvpMyOrder"] = place;
  user->liveResult["pvpOrderKeisu"] = static_cast<int>(bonus);
  user->liveResult["startTotalEventPoint"] = 0;
  user->liveResult["goalTotalEventPoint"] = 0;
  posts.toPostPvpPoint = true;
  posts.pvpPointPostData = {{"eventid", user->eventId}, {"eventpoint", points}};
  user->pvpLiveInfo.clear();
  user->pvpResults = finished;
  // Asked for after pvpResults is set, because applyRelations writes into those rows.
  DataServer::getInstance()->getPvpRelation({{"rid", user->pvpRoomId}});
  return true;
}

void PvpLiveExchange::applyRelations() {
  DataUser* user = DataUser::getInstance();
  for (const FieldMap& relation : DataServer::getInstance()->getSavedPvpRelationData()) {
    for (FieldMap& row : user->pvpResults) {
      if (fieldOf(row, "uid").asString() == fieldOf(relation, "friendid").asString()) {
        row["requestingstatus"] = fieldOf(relation, "requestingstatus").asInt();
      }
    }
  }
}

void PvpLiveExchange::settlePoints(const LivePosts& posts, bool counted, int rank) {
  DataUser* user = DataUser::getInstance();
  FieldMap& result = user->liveResult;
  result["toShowPvpResultGain"] = true;
  const FieldMap answer = DataServer::getInstance()->getPvpPointData();
  const int total = fieldOf(answer, "eventpoint").asInt();
  const int points = fieldOf(posts.pvpPointPostData, "eventpoint").asInt();
  engine::log("%d + %d = %d", total - points, points, total);
  // A capped answer counts nothing and pays no coins.
  if (!counted) {
    result["startTotalEventPoint"] = total;
    result["goalTotalEventPoint"] = total;
    return;
  }
  LiveEventTotals(result).pvpEvent(posts.pvpPointPostData, answer);
  const int coins = DataMaster::getInstance()->getMusicCoin(LiveSettlement::rankRowIndex(rank), user->selectedDifficulty, 1);
  // The place's bonus saved by takeResults is a percentage here too: 55 coins at 30 give 71.5, so
  // 72.
  const int gain = static_cast<int>(std::ceil(static_cast<float>(coins) * (fieldOf(result, "pvpOrderKeisu").asInt() + 100) / 100));
  result["pvpGainCoin"] = static_cast<float>(gain);
  user->addItem(kCoinItemType, gain);
}
