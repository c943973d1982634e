// Event summaries and ranking pages of score and team-score events, and the pages of a
// song's own rankings. Each answer is kept whole for the screens: its header values as
// numbers and its rows ("userid" and "username" as text, every other value a number).
#include <nlohmann/json.hpp>

#include "core/Manager.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "net/Answer.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"

namespace {

// Describes one kind of ranking, so that sendRanking and acceptRanking can serve all kinds without
// a branch for each.
struct RankingRequest {
  const char* path;
  // Goes into the Protocol for acceptAnswer and is also the name the screen hears on success, so a
  // change here must be matched by the listeners.
  const char* eventName;
  int pendingId;
  // Name pairs such as "eventid" with "EVENT_ID", handed to eventBody together with the stored
  // parameters to build the request body.
  std::vector<std::pair<const char*, const char*>> body;
  // Members read from the top level of the answer; rowKeys are read from each element of the array
  // named by rowsKey.
  std::vector<const char*> header;
  const char* rowsKey;  // nullptr: the answer has no rows
  std::vector<const char*> rowKeys;
  // The page goes to the screen's song-ranking handler instead of its event bus.
  bool isSongRanking = false;
};

const std::vector<const char*> kRankingRowKeys = {"eventid",  "ranking",  "userid",   "totaleventpoint", "username",
                                                  "userrank", "lcharaid", "lcharalv", "lcharastatus"};
const std::vector<const char*> kHighScoreRowKeys = {"eventid",  "ranking",  "userid",   "highscore",   "username",
                                                    "userrank", "lcharaid", "lcharalv", "lcharastatus"};
const std::vector<std::pair<const char*, const char*>> kSongPage = {
    {"eventid", "EVENT_ID"}, {"musicid", "MUSIC_ID"}, {"difficulty", "DIFFICULTY"}, {"offset", "OFFSET"}, {"count", "COUNT"}};
const std::vector<std::pair<const char*, const char*>> kEventOnly = {{"eventid", "EVENT_ID"}};
const std::vector<std::pair<const char*, const char*>> kPage = {
    {"eventid", "EVENT_ID"}, {"offset", "OFFSET"}, {"count", "COUNT"}};

// The kind's number is the index, so this table, rankingCompletions and rankingRetries must keep
// the order of RankingKind. The entry for scorePoints, for instance, is the second in all three.
// The table is built at the first call from copies of the key lists above, and the returned
// reference stays valid afterwards.
const RankingRequest& requestOf(DataServer::RankingKind kind) {
  static const std::vector<RankingRequest> requests = {
      {"/scoreevent/summary/", "onGetScoreEventSummaryComplete", 24, kEventOnly,
       {"totalusereventpoint", "pointranking", "highscoreranking", "totaleventpoint", "highscore"}, nullptr, {}, false},
      {"/scoreevent/pointranking/", "onGetScoreEventPointRankingDataComplete", 25, kPage,
       {"totalcount", "offset", "count", "pointranking"}, "scoreeventpointranking", kRankingRowKeys, false},
      {"/scoreevent/highscoreranking/", "onGetScoreEventHighScoreRankingDataComplete", 26, kPage,
       {"totalcount", "offset", "count", "highscoreranking"}, "scoreeventhighscoreranking", kHighScoreRowKeys, false},
      {"/teamscoreevent/summary/", "onGetTeamScoreEventSummaryComplete", 35, kEventOnly,
       {"teamid", "teampointranking", "teamhighscoreranking", "totaleventpoint", "highscore", "allpointranking"},
       "teamscoreeventsummary",
       {"id", "eventid", "teamid", "ranking", "totalentryusercount", "totalusereventpoint", "registdate", "updatedate"}, false},
      {"/teamscoreevent/pointranking/", "onGetTeamScoreEventPointRankingDataComplete", 36,
       {{"eventid", "EVENT_ID"}, {"offset", "OFFSET"}, {"count", "COUNT"}, {"teamid", "TEAM_ID"}},
       {"totalcount", "offset", "count", "pointranking"}, "teamscoreeventpointranking",
       {"eventid", "ranking", "userid", "totaleventpoint", "username", "userrank", "lcharaid", "lcharalv",
        "lcharastatus", "teamid"}, false},
      {"/teamscoreevent/highscoreranking/", "onGetTeamScoreEventHighScoreRankingDataComplete", 37, kPage,
       {"totalcount", "offset", "count", "highscoreranking"}, "teamscoreeventhighscoreranking", kHighScoreRowKeys, false},
      {"/normalranking/clearcountranking/", "onGetNormalClearCountRankingDataComplete", 41, kSongPage,
       {"totalcount", "offset", "count", "clearcountranking"}, "normalclearcountranking",
       {"eventid", "ranking", "userid", "clearcount", "username", "userrank", "plateid", "lcharaid", "lcharalv",
        "lcharastatus"},
       true},
      {"/normalranking/highscoreranking/", "onGetNormalHighScoreRankingDataComplete", 42, kSongPage,
       {"totalcount", "offset", "count", "highscoreranking"}, "normalhighscoreranking",
       {"eventid", "ranking", "userid", "highscore", "username", "userrank", "plateid", "lcharaid", "lcharalv",
        "lcharastatus"},
       true},
  };
  // The index is not checked: a kind added to the enumeration needs its entry here before it is
  // used.
  return requests[static_cast<size_t>(kind)];
}

// Decides the type for header and rows alike; a new text column must be named here, or rowOf reads
// it as a number.
bool isTextKey(const std::string& key) { return key == "userid" || key == "username"; }

// Puts an entry in the row for each requested key and drops members that were not asked for. A
// missing text becomes an empty string, so screens find "username" even when the server left it
// out.
FieldMap rowOf(const nlohmann::json& element, const std::vector<const char*>& keys) {
  FieldMap row;
  for (const char* key : keys) {
    if (isTextKey(key)) {
      row[key] = net::textMember(element, key).value_or("");
    } else {
      row[key] = net::intMember(element, key);
    }
  }
  return row;
}

}  // namespace

// Null params repeat the last request of this kind. Each kind has its own slot, so paging through
// one ranking leaves the parameters of the others alone.
void DataServer::sendRanking(RankingKind kind, const FieldMap* params) {
  const size_t slot = static_cast<size_t>(kind);
  // Stored before the body is built, because the body is made from the slot and a later retry
  // reads the same slot.
  if (params) rankingParams_[slot] = *params;
  const RankingRequest& spec = requestOf(kind);
  Request request;
  request.url = Manager::getEnvApiUrl(spec.path);
  request.body = eventBody(rankingParams_[slot], spec.body);
  send(request, rankingCompletions()[slot]);
}

// Turns an answer into the stored header and rows of its kind, then tells the screen. The data is
// in place before the event goes out, so a handler can read the new page at once.
void DataServer::acceptRanking(RankingKind kind, const engine::HttpResponse& response) {
  const size_t slot = static_cast<size_t>(kind);
  const RankingRequest& spec = requestOf(kind);
  // The retry is the sender without parameters, which repeats the request from the stored ones;
  // the same page is asked for again.
  const Protocol protocol{spec.eventName, spec.pendingId, rankingRetries()[slot]};
  nlohmann::json answer;
  const bool accepted = acceptAnswer(response, protocol, &answer);
  // An answer that was parsed but refused still empties the old page, while one that stayed null
  // leaves it standing. Clearing also keeps the rows appended below from piling up behind those of
  // the page before.
  if (!answer.is_null()) {
    rankingHeader_[slot].clear();
    rankingRows_[slot].clear();
  }
  if (!accepted) return;
  rankingHeader_[slot] = rowOf(answer, spec.header);
  // A summary without rows leaves the list empty. So does a rows member that is absent or not an
  // array; the header is kept and the event still goes out.
  if (spec.rowsKey) {
    const auto rows = answer.find(spec.rowsKey);
    if (rows != answer.end() && rows->is_array()) {
      for (const auto& element : *rows) rankingRows_[slot].push_back(rowOf(element, spec.rowKeys));
    }
  }
  // Event rankings end here on the event bus; song rankings go on to their own handler, which is
  // skipped when there is no scene link.
  if (!spec.isSongRanking) return sendEvent(spec.eventName);
  engine::log("%s OK----------", spec.eventName);
  if (sceneLink_) sceneLink_->normalRankingEvent(spec.eventName);
}

// Gives send the completion for a kind. These are separate methods without a kind parameter, and
// each passes its own kind back to acceptRanking.
const std::array<DataServer::Completion, DataServer::kRankingKinds>& DataServer::rankingCompletions() {
  static const std::array<Completion, kRankingKinds> completions = {
      &DataServer::onGetScoreEventSummaryComplete,          &DataServer::onGetScoreEventPointRankingDataComplete,
      &DataServer::onGetScoreEventHighScoreRankingDataComplete, &DataServer::onGetTeamScoreEventSummaryComplete,
      &DataServer::onGetTeamScoreEventPointRankingDataComplete, &DataServer::onGetTeamScoreEventHighScoreRankingDataComplete,
      &DataServer::onGetNormalClearCountRankingDataComplete,   &DataServer::onGetNormalHighScoreRankingDataComplete};
  return completions;
}

// The element type takes no arguments, which picks the parameterless one of each sender's two
// overloads: the one that reuses the stored parameters.
const std::array<void (DataServer::*)(), DataServer::kRankingKinds>& DataServer::rankingRetries() {
  static const std::array<void (DataServer::*)(), kRankingKinds> retries = {
      &DataServer::getScoreEventSummary,          &DataServer::getScoreEventPointRankingData,
      &DataServer::getScoreEventHighScoreRankingData, &DataServer::getTeamScoreEventSummary,
      &DataServer::getTeamScoreEventPointRankingData, &DataServer::getTeamScoreEventHighScoreRankingData,
      &DataServer::getNormalClearCountRankingData,   &DataServer::getNormalHighScoreRankingData};
  return retries;
}

// Defines three methods for each kind: a sender with new parameters, a sender that repeats the
// last ones, and the completion. The class must declare all three. A new kind also needs its
// enumerator, a matching kRankingKinds and an entry at the same position in the three tables.
#define VL_RANKING_REQUEST(sender, completion, kind)                                                          \
  void DataServer::sender(const FieldMap& params) { sendRanking(RankingKind::kind, &params); }               \
  void DataServer::sender() { sendRanking(RankingKind::kind, nullptr); }                                      \
  void DataServer::completion(const engine::HttpResponse& response) { acceptRanking(RankingKind::kind, response); }

// Traced once: getScoreEventSummary(params) fills the slot of scoreSummary and posts to
// "/scoreevent/summary/"; the answer reaches onGetScoreEventSummaryComplete, which calls
// acceptRanking with the same kind, and the screen receives "onGetScoreEventSummaryComplete".
VL_RANKING_REQUEST(getScoreEventSummary, onGetScoreEventSummaryComplete, scoreSummary)
VL_RANKING_REQUEST(getScoreEventPointRankingData, onGetScoreEventPointRankingDataComplete, scorePoints)
VL_RANKING_REQUEST(getScoreEventHighScoreRankingData, onGetScoreEventHighScoreRankingDataComplete, scoreHighScores)
VL_RANKING_REQUEST(getTeamScoreEventSummary, onGetTeamScoreEventSummaryComplete, teamSummary)
VL_RANKING_REQUEST(getTeamScoreEventPointRankingData, onGetTeamScoreEventPointRankingDataComplete, teamPoints)
VL_RANKING_REQUEST(getTeamScoreEventHighScoreRankingData, onGetTeamScoreEventHighScoreRankingDataComplete,
                   teamHighScores)
VL_RANKING_REQUEST(getNormalClearCountRankingData, onGetNormalClearCountRankingDataComplete, songClearCounts)
VL_RANKING_REQUEST(getNormalHighScoreRankingData, onGetNormalHighScoreRankingDataComplete, songHighScores)

#undef VL_RANKING_REQUEST
