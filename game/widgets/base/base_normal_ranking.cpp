// Base: a song's two server rankings, by clear count and by high score. The scene keeps
// one page offset per ranking; the ranking panel lives from the first arrived page until
// it is closed.
#include <optional>

#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "net/DataServer.h"
#include "widgets/event/EventRules.h"
#include "widgets/social/NodeGameNormalRankingList.h"

namespace {

// Routes ranking events by name: some ask the server for a page, some report that a page has
// arrived, and one closes the panel. The names left over are matched by prefix as paging actions,
// which work out a new offset, store it and request that page. An arriving page creates the panel
// or, if it exists, tells it to refresh.
constexpr const char* kClearCountPrefix = "onClearCountRanking";
constexpr const char* kHighScorePrefix = "onHighScoreRanking";
constexpr int kRankingPanelZ = 999999999;

// Both rankings take song and difficulty from the same stored rankingRequest, so they differ just
// in the offset passed here.
FieldMap requestAt(int offset) {
  const FieldMap& asked = DataUser::getInstance()->rankingRequest;
  return {{"EVENT_ID", 0},
          {"MUSIC_ID", fieldOf(asked, "MUSIC_ID").asInt()},
          {"DIFFICULTY", fieldOf(asked, "DIFFICULTY").asInt()},
          {"OFFSET", offset},
          {"COUNT", eventrules::kPageSize}};
}

// The paging action after the prefix ("Left", "Right2", "MyPage", ...), or nothing.
std::optional<std::string> actionOf(const std::string& name, const std::string& prefix) {
  // Matches at the start of the name: "onClearCountRankingRight2" gives "Right2". A name equal to
  // the prefix gives an empty action, which is not the same as no match.
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  return name.substr(prefix.size());
}

}  // namespace

void Base::normalRankingEvent(std::string name, engine::Ref*) {
  DataServer* server = DataServer::getInstance();
  // The offset is read when the lambda is called, so a new offset must be stored before the
  // request.
  const auto requestClearCount = [&] { server->getNormalClearCountRankingData(requestAt(clearCountRankingOffset)); };
  const auto requestHighScore = [&] { server->getNormalHighScoreRankingData(requestAt(highScoreRankingOffset)); };
  const auto pageArrived = [this](const char* update) {
    if (normalRankingList) return normalRankingList->eventFromView(update, nullptr);
    normalRankingList = NodeGameNormalRankingList::createWithParent(this);
    if (!normalRankingList) return;
    normalRankingList->setAnchorPoint({0, 0});
    normalRankingList->setPosition(0, 0);
    addChild(normalRankingList, kRankingPanelZ);
  };
  if (name == "onNormalRanking") {
    // Both rankings go back to their first page, though just the high scores are fetched now.
    // Clear counts wait for their own list event.
    clearCountRankingOffset = 0;
    highScoreRankingOffset = 0;
    return requestHighScore();
  }
  // The full names must be tested before the prefixes, or "List" would be taken for a paging
  // action.
  if (name == "onClearCountRankingList") return requestClearCount();
  if (name == "onGetNormalClearCountRankingDataComplete") return pageArrived("onClearCountRankingUpdate");
  if (name == "backToLiveSelectFromRanking") {
    if (normalRankingList) normalRankingList->removeFromParent();
    // Cleared so that the next page to arrive builds a new panel instead of reaching the removed
    // one.
    normalRankingList = nullptr;
    return;
  }
  if (name == "onHighScoreRankingList") return requestHighScore();
  if (name == "onGetNormalHighScoreRankingDataComplete") return pageArrived("onHighScoreRankingUpdate");
  if (const auto action = actionOf(name, kClearCountPrefix)) {
    const auto next = eventrules::pagedOffset(*action, clearCountRankingOffset, server->getNormalClearCountRankingMetaData(),
                                              "clearcountranking");
    // No offset means there is no page to move to: the stored one stays and nothing is requested.
    if (!next) return;
    clearCountRankingOffset = *next;
    return requestClearCount();
  }
  if (const auto action = actionOf(name, kHighScorePrefix)) {
    const auto next = eventrules::pagedOffset(*action, highScoreRankingOffset, server->getNormalHighScoreRankingMetaData(),
                                              "highscoreranking");
    if (!next) return;
    highScoreRankingOffset = *next;
    requestHighScore();
  }
}
