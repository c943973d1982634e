// The player's record that others see, the profile with its comment and counts, any
// player's profile, and reports. The user is the token's holder, whatever the body says.
#include <algorithm>

#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/Friendships.h"
#include "server/Http.h"
#include "server/PackRows.h"
#include "server/PlayerRecords.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

constexpr const char* kStatusBadUserInfo = "12302";
constexpr const char* kStatusBadProfile = "12502";
// Both limits are in bytes. In UTF-8, 60 bytes hold 20 kana and 200 bytes hold 66.
constexpr size_t kMaxNameBytes = 60;
constexpr size_t kMaxCommentBytes = 200;

// Nine digits at most, so that std::stoi on an accepted text cannot overflow an int. "0" and "007"
// pass; "", "-1" and "1234567890" do not.
bool isCount(const std::string& text) {
  return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// A player's rank goes as far as the pack's rank table does, as it does in the game.
int DevServer::highestRankOf(const std::string& packDir) {
  // Starting at 1 keeps rank 1 valid even if the table has no rows. The maximum is taken over all
  // rows, so their order does not matter.
  int highest = 1;
  for (const auto& row : packRows(packDir, "master_user_rank.json")) highest = std::max(highest, intOf(row, "RANK"));
  return highest;
}

// isCount has to come first, as std::stoi throws on a text without digits and on one too large.
// "0" is a count but not a rank; with a highest rank of 50, "50" passes and "51" does not.
bool DevServer::isRank(const std::string& text) const {
  return isCount(text) && std::stoi(text) >= 1 && std::stoi(text) <= highestRank_;
}

void DevServer::routeProfiles() {
  postOnce("/api/v1/user/update2/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const std::string name = textOf(*body, "username");
    const std::string rank = textOf(*body, "userrank");
    const std::string plate = textOf(*body, "plateid");
    // The empty name is refused on its own, apart from isAcceptableText, which is the only check a
    // comment gets below. Nothing is written unless all three values pass.
    if (name.empty() || !isAcceptableText(name, kMaxNameBytes) || !isRank(rank) || !isCount(plate)) {
      return answerStatus(response, kStatusBadUserInfo);
    }
    locked([&] { records_->updateUserInfo(*user, name, rank, plate); });
    answerStatus(response, "OK");
  });

  postOnce("/api/v1/user/profupdate/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const std::string comment = textOf(*body, "comment");
    if (!isAcceptableText(comment, kMaxCommentBytes)) return answerStatus(response, kStatusBadProfile);
    PlayerRecords::Row counts;
    // The keys come from PlayerRecords, and profget answers the same set, so a key added there
    // becomes required here and appears in the profile. All counts are checked before the write,
    // so one bad count leaves the stored profile as it was.
    for (const std::string& key : PlayerRecords::countKeys()) {
      counts[key] = textOf(*body, key.c_str());
      if (!isCount(counts[key])) return answerStatus(response, "NG_REQUEST");
    }
    locked([&] { records_->updateProfile(*user, comment, counts); });
    answerStatus(response, "OK");
  });

  server_->Post("/api/v1/user/profget/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const std::string target = textOf(*body, "userid");
    // What one locked read brings back, so that the profile and both statuses belong to the same
    // moment and the answer can be put together without the lock.
    struct Seen {
      PlayerRecords::Row profile;
      int requested = 0;
      int requesting = 0;
    };
    const auto seen = locked([&]() -> std::optional<Seen> {
      if (!store_->hasUser(target)) return std::nullopt;
      // The order must follow the fields of Seen: first the target's side towards the viewer, then
      // the viewer's side. Both are ints, so a swap would compile. An account without a profile
      // row still counts as found and shows the defaults below.
      return Seen{records_->profile(target).value_or(PlayerRecords::Row{}), friendships_->status(target, *user),
                  friendships_->status(*user, target)};
    });
    if (!seen) return answerStatus(response, "NG_USER");
    const PlayerRecords::Row& profile = seen->profile;
    // Only a missing column takes the fallback; an empty one is passed on as it is, unlike valueOr
    // in friends.cpp.
    const auto value = [&](const std::string& key, const char* fallback) {
      const auto found = profile.find(key);
      return found == profile.end() ? std::string(fallback) : found->second;
    };
    nlohmann::json answer = {{"status", "OK"},
                             {"comment", value("comment", "")},
                             {"editstatus", value("edit_status", "0")},
                             {"plateid", value("plate_id", "0")},
                             {"pcharaid", value("pchara_id", "0")},
                             {"pcharastatus", value("pchara_status", "0")},
                             {"requestedstatus", std::to_string(seen->requested)},
                             {"requestingstatus", std::to_string(seen->requesting)}};
    for (const std::string& key : PlayerRecords::countKeys()) answer[key] = value(key, "0");
    answerJson(response, answer);
  });

  postOnce("/api/v1/user/violataion/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const std::string violator = textOf(*body, "violator");
    const std::string fromSystem = textOf(*body, "fromsystem");
    if (!isCount(textOf(*body, "reasonid")) || (fromSystem != "0" && fromSystem != "1")) {
      return answerStatus(response, "NG_REQUEST");
    }
    // The lookup and the write share one lock. Reporting oneself and reporting an unknown player
    // both give false, and so the same NG_USER.
    const bool reported = locked([&] {
      if (violator == *user || !store_->hasUser(violator)) return false;
      records_->addReport(*user, violator, textOf(*body, "reasonid"), fromSystem, engine::Clock::now());
      return true;
    });
    answerStatus(response, reported ? "OK" : "NG_USER");
  });
}

}  // namespace devserver
