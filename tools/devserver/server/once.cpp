// Requests that change the server's state are applied once per request id: a request that
// repeats the id of one answered before gets that answer again and changes nothing, and one
// that comes while the first is still being answered waits for it. A request without an id is
// answered as it comes.
#include <algorithm>
#include <cctype>

#include "engine/Clock.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/RequestReplies.h"

namespace devserver {
namespace {

constexpr size_t kMaxRequestIdBytes = 64;

bool isRequestId(const std::string& id) {
  return !id.empty() && id.size() <= kMaxRequestIdBytes &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// An answer a second sending may be given: what the route decided, not a token to renew nor a
// write that failed, which the retry is to try again.
bool isFinal(const std::string& answer) {
  const auto body = nlohmann::json::parse(answer, nullptr, false);
  const std::string status = body.is_object() ? textOf(body, "status") : "";
  return body.is_object() && status != "NG_TOKEN" && status != "NG_SERVER";
}

std::string turnName(const RequestReplies::Key& key) { return key.holder + '\n' + key.path + '\n' + key.requestId; }

}  // namespace

std::optional<RequestReplies::Key> DevServer::replyKeyOf(const httplib::Request& request, const std::string& holder) const {
  const std::string id = request.get_header_value(kRequestIdHeader);
  if (!isRequestId(id)) return std::nullopt;
  return RequestReplies::Key{holder, request.path, id};
}

bool DevServer::keepAnswer(const std::optional<RequestReplies::Key>& key, const nlohmann::json& answer) {
  return !key || replies_->keep(*key, answer.dump(), engine::Clock::now());
}

void DevServer::postOnce(const std::string& path, Handler handler) {
  server_->Post(path, [this, handler](const httplib::Request& request, httplib::Response& response) {
    const auto key = replyKeyOf(request, authorisedUser(request).value_or(""));
    if (!key) return handler(request, response);
    // One sending of a request at a time; the ones after it find its answer.
    struct Turn {
      DevServer& server;
      const std::string name;
      Turn(DevServer& s, std::string n) : server(s), name(std::move(n)) {
        std::unique_lock lock(server.stateMutex_);
        server.answered_.wait(lock, [this] { return server.answering_.count(name) == 0; });
        server.answering_.insert(name);
      }
      ~Turn() {
        {
          const std::lock_guard lock(server.stateMutex_);
          server.answering_.erase(name);
        }
        server.answered_.notify_all();
      }
    } turn(*this, turnName(*key));
    if (const auto kept = locked([&] { return replies_->answerOf(*key); })) {
      return response.set_content(*kept, "application/json");
    }
    handler(request, response);
    if (isFinal(response.body)) locked([&] { replies_->keep(*key, response.body, engine::Clock::now()); });
  });
}

}  // namespace devserver
