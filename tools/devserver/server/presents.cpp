// Present codes (each granted once per player, a retry soon after answered the same grant;
// unknown and expired ones refused) and the support presents the server holds for each player.
#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/PlayerRecords.h"

namespace devserver {
namespace {

// Counted in bytes, not characters: in UTF-8 a kana takes three, so 80 bytes hold 26 of them.
constexpr size_t kMaxCodeBytes = 80;

// A stored text as a number, with 0 for whatever is not one to nine plain digits. The length check
// keeps std::stoi in range, as 999999999 fits an int: "50" gives 50, while "", "-5" and a
// ten-digit text give 0.
int number(const std::string& text) {
  return text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos ? 0
                                                                                                      : std::stoi(text);
}

// The codes and support presents a new server offers, so that one person can try them.
void seed(PlayerRecords& records) {
  records.addPresentCode({{"code", "VIVLUNE"},
                          {"title", "コアジュエル × 50"},
                          {"message", "合言葉のプレゼントです。"},
                          {"itemtype", "0"},
                          {"itemid", "2"},
                          {"itemnum", "50"},
                          {"expires", "0"}});
  records.addPresentCode({{"code", "NAMEPLATE"},
                          {"title", "ネームプレート「星空」"},
                          {"message", "合言葉のプレゼントです。"},
                          {"itemtype", "5"},
                          {"itemid", "5"},
                          {"itemnum", "1"},
                          {"expires", "0"}});
  // Its expiry is a Unix time already past, so the refusal of an expired code can be tried as
  // well.
  records.addPresentCode({{"code", "SPRING2020"},
                          {"title", "コイン × 1000"},
                          {"message", "期間の過ぎた合言葉です。"},
                          {"itemtype", "0"},
                          {"itemid", "1"},
                          {"itemnum", "1000"},
                          {"expires", "1577836800"}});
  // seed runs each time the routes are set up. Without this check it would add the same present
  // again to records that already hold one.
  if (records.supportPresents("").empty()) {
    records.addSupportPresent("", {{"itemtype", "0"},
                                   {"itemid", "1"},
                                   {"itemnum", "3000"},
                                   {"title", "コイン × 3000"},
                                   {"message", "サポートからのお届け物です。"}});
  }
}

// Sends ids and amounts as JSON numbers, whereas the code route answers the same members as text.
// A missing column becomes 0 or an empty text.
nlohmann::json supportEntry(const PlayerRecords::Row& row) {
  const auto text = [&](const char* key) {
    const auto found = row.find(key);
    return found == row.end() ? std::string() : found->second;
  };
  return {{"id", number(text("id"))},         {"itemtype", number(text("itemtype"))},
          {"itemid", number(text("itemid"))}, {"itemnum", number(text("itemnum"))},
          {"title", text("title")},           {"message", text("message")}};
}

}  // namespace

void DevServer::routePresents() {
  seed(*records_);
  // Two guards meet here: postOnce repeats the answer for a repeated request id, and
  // grantPresentCode decides whether this player may still have the code when the id is new or
  // absent.
  postOnce("/api/v1/present/code/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const std::string code = textOf(*body, "presentcode");
    // Answered like an unknown code, before the records are touched.
    if (code.empty() || code.size() > kMaxCodeBytes) return answerStatus(response, "NG_CODE");
    PlayerRecords::Row present;
    PlayerRecords::CodeResult result;
    {
      const std::lock_guard lock(mutex_);
      // Fills present as well as returning the result. The row is read only below the three
      // refusals, when the code was granted.
      result = records_->grantPresentCode(*user, code, engine::Clock::now(), &present);
    }
    if (result == PlayerRecords::CodeResult::Unknown) return answerStatus(response, "NG_CODE");
    if (result == PlayerRecords::CodeResult::Used) return answerStatus(response, "NG_ONCE");
    // isFinal does not keep NG_SERVER, so a retry with the same request id runs the grant again.
    // NG_CODE and NG_ONCE are kept and would be repeated.
    if (result == PlayerRecords::CodeResult::Failed) return answerStatus(response, "NG_SERVER");
    nlohmann::json answer = {{"status", "OK"}, {"id", present["code"]}, {"once", "1"}};
    // Reading a column the row lacks through operator[] gives an empty text, so each of these
    // members is in the answer.
    for (const char* key : {"code", "title", "message", "itemtype", "itemid", "itemnum"}) answer[key] = present[key];
    answerJson(response, answer);
  });

  server_->Post("/api/v1/present/support/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    nlohmann::json entries = nlohmann::json::array();
    {
      const std::lock_guard lock(mutex_);
      // The entries are built while the lock is held, so the rows cannot change halfway through
      // the list.
      for (const PlayerRecords::Row& row : records_->supportPresents(*user)) entries.push_back(supportEntry(row));
    }
    answerJson(response, {{"status", "OK"}, {"presentsupport", entries}});
  });
}

void DevServer::routePresentControl() {
  server_->Post("/dev/present-code", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    // Only the code is required; the other columns are stored as textOf reads them.
    if (!body || textOf(*body, "code").empty()) return answerStatus(response, "NG_REQUEST");
    PlayerRecords::Row code;
    for (const char* key : {"code", "title", "message", "itemtype", "itemid", "itemnum", "expires"}) {
      code[key] = textOf(*body, key);
    }
    addPresentCode(code);
    answerStatus(response, "OK");
  });
  server_->Post("/dev/present-support", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    PlayerRecords::Row present;
    // The amounts stay text in the row and become numbers only in supportEntry, so one that is not
    // plain digits is shown to the player as 0.
    for (const char* key : {"itemtype", "itemid", "itemnum", "title", "message"}) present[key] = textOf(*body, key);
    addSupportPresent(textOf(*body, "userid"), present);
    answerStatus(response, "OK");
  });
  server_->Get("/dev/reports",
               [this](const httplib::Request&, httplib::Response& response) { answerJson(response, reports()); });
  server_->Get("/dev/profile", [this](const httplib::Request& request, httplib::Response& response) {
    // httplib gives an empty text for a parameter that was not sent, so profileOf is then asked
    // for an empty id.
    answerJson(response, profileOf(request.get_param_value("userid")));
  });
}

}  // namespace devserver
