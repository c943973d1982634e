// Backups, PINs and data transfer. An origin's upload gets a code that lives a day; another
// device checks, confirms and executes it, getting the origin's tables once with a device
// secret of its own, and reports the end, which binds the account to it. Only then does the
// origin learn, when it asks, that its data has moved away (its token says no more than that
// now); asking before that gives the code up.
#include "engine/Clock.h"

#include "server/Crypto.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/SavedData.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

constexpr long long kCodeLifetimeSeconds = 86399;
constexpr int kRefused = 1;

// The dump's tables as JSON text: the "db" object of {"data": {"db": {...}}, "os": "2"}.
std::optional<std::string> uploadedTables(const nlohmann::json& body) {
  const auto data = body.find("data");
  if (data == body.end() || !data->is_object()) return std::nullopt;
  const auto tables = data->find("db");
  if (tables == data->end() || !tables->is_object()) return std::nullopt;
  const auto info = tables->find("userInfo");
  if (info == tables->end() || !info->is_array() || info->empty()) return std::nullopt;
  return tables->dump();
}

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void answerCode(httplib::Response& response, int err, int finish) {
  answerJson(response, {{"status", "OK"}, {"err", err}, {"finish", finish}});
}

}  // namespace

void DevServer::routeTransfers() {
  const auto saving = [this](const std::string& path, bool issuesCode) {
    postOnce(path, [this, issuesCode](const httplib::Request& request, httplib::Response& response) {
      const auto user = authorisedUser(request);
      if (!user) return answerStatus(response, "NG_TOKEN");
      const auto body = objectBody(request);
      const auto tables = body ? uploadedTables(*body) : std::nullopt;
      if (!tables) return answerStatus(response, "NG_SEND");
      const long long now = engine::Clock::now();
      const std::string os = textOf(*body, "os");
      if (!issuesCode) {
        locked([&] { saved_->saveBackup(*user, *tables, os, now); });
        return answerStatus(response, "OK");
      }
      const std::string code = locked([&] { return saved_->issueTransferCode(*user, *tables, os, now); });
      if (code.empty()) return answerStatus(response, "NG_SEND");
      answerJson(response, {{"status", "OK"}, {"continueCode", code}});
    });
  };
  saving("/api/v1/user/send/", true);
  saving("/api/v1/user/backup/", false);

  server_->Post("/api/v1/user/pin/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto user = authorisedUser(request);
    if (!user) return answerStatus(response, "NG_TOKEN");
    answerJson(response, {{"status", "OK"}, {"pin", locked([&] { return saved_->pinOf(*user); })}});
  });

  postOnce("/api/v1/user/getcontinue/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto token = tokenOf(request);
    const auto user = token ? locked([&] {
      const auto holder = store_->userForToken(*token);
      return holder ? holder : store_->userForRetiredToken(*token);
    })
                            : std::nullopt;
    if (!user) return answerStatus(response, "NG_TOKEN");
    const bool movedAway = locked([&] {
      const auto code = saved_->latestTransferCodeOf(*user);
      const bool finished = code && code->state == "finished";
      if (code && !finished) saved_->setTransferState(code->code, "dropped");
      return finished;
    });
    answerJson(response, {{"status", "OK"}, {"flag", movedAway ? 1 : 0}});
  });

  // The dump goes out once, to one request: its retry (the same id from the same holder) gets it
  // again while the code waits for its end; the answer is not kept elsewhere, as it is the
  // player's whole data.
  server_->Post("/api/v1/user/continuecode2/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    // The target need not be registered; when it is, it must not be the code's own player.
    const auto holder = authorisedUser(request);
    const bool execute = textOf(*body, "finish") == "1";
    const auto key = replyKeyOf(request, holder.value_or(""));
    const std::string requestId = key ? key->requestId : std::string();
    const long long now = engine::Clock::now();
    // Checked and redeemed in one step: a code is used once, also by two devices at once.
    const auto code = locked([&]() -> std::optional<SavedData::TransferCode> {
      auto found = saved_->transferCode(lowerAscii(textOf(*body, "cc")));
      if (execute && found && found->state == "redeemed" &&
          saved_->wasRedeemedBy(found->code, holder.value_or(""), requestId)) {
        return found;
      }
      const bool usable = found && found->state == "issued" && found->issuedAt + kCodeLifetimeSeconds >= now &&
                          (!holder || *holder != found->userId);
      if (found && found->state == "issued" && found->issuedAt + kCodeLifetimeSeconds < now) {
        saved_->setTransferState(found->code, "dropped");
      }
      if (!usable) return std::nullopt;
      if (execute && !saved_->redeemTransferCode(found->code, holder.value_or(""), requestId)) return std::nullopt;
      return found;
    });
    if (!code) return answerCode(response, kRefused, 0);
    if (!execute) return answerCode(response, 0, 0);
    // The secret that device will hold once it reports the end; each answer its own.
    const std::string secret = newDeviceSecret();
    nlohmann::json answer = {{"status", "OK"}, {"err", 0}, {"finish", 1}, {"db", code->dump},
                             {"os", std::atoi(code->os.c_str())}};
    if (!locked([&] { return store_->holdDevice(code->code, code->userId, Crypto::digestHex(secret)); }) ||
        !addSealed(answer, kDeviceSecretMember, secret)) {
      return answerStatus(response, "NG_SERVER");
    }
    answerJson(response, answer);
  });

  postOnce("/api/v1/user/migrarionfinish/", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    const bool finished = locked([&] {
      const auto code = saved_->transferCode(lowerAscii(textOf(*body, "cc")));
      if (!code || code->state != "redeemed" || textOf(*body, "finish") != "1") return false;
      if (!store_->handOverDevice(code->code)) return false;
      saved_->setTransferState(code->code, "finished");
      return true;
    });
    if (!finished) return answerJson(response, {{"status", "OK"}, {"err", kRefused}});
    answerJson(response, {{"status", "OK"}, {"err", 0}});
  });
}

std::string DevServer::transferCodeState(const std::string& code) {
  const std::lock_guard lock(mutex_);
  const auto found = saved_->transferCode(lowerAscii(code));
  return found ? found->state : std::string();
}

bool DevServer::hasBackup(const std::string& userId) {
  const std::lock_guard lock(mutex_);
  return saved_->backupOf(userId).has_value();
}

}  // namespace devserver
