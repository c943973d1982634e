/*
 * Sets up a loopback game server from a content pack and one database path, runs it, and lets
 * tests change how it answers. The constructor opens the stores and registers the routes; start
 * then refuses to listen if the key or a checked store failed. A connection passes from loop_ to
 * server_, where the pre-routing handler may delay or replace the answer and the post-routing
 * handler may spoil a finished one. Two locks split the shared state: mutex_ covers stored
 * records, stateMutex_ covers the switches and counters that tests set and read.
 */
#include "server/DevServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <openssl/crypto.h>

#include "server/Checkpointer.h"
#include "server/ComputerPlayers.h"
#include "server/ConnectionLoop.h"
#include "server/Crypto.h"
#include "server/EventCalendar.h"
#include "server/EventPoints.h"
#include "server/EventRankings.h"
#include "server/Friendships.h"
#include "server/Http.h"
#include "server/LiveLimits.h"
#include "server/PlayerRecords.h"
#include "server/SavedData.h"
#include "server/ServingSettings.h"
#include "server/StorePurchases.h"
#include "server/UserStore.h"

namespace devserver {
namespace {

// Used for binding, for baseUrl and for the address check on control requests, so the three agree.
constexpr const char* kHost = "127.0.0.1";

// Every member except "status" changes its JSON type, recursively through objects.
nlohmann::json mistype(const nlohmann::json& value) {
  // {"status":"OK","rank":5,"user":{"name":"a"}} becomes
  // {"status":"OK","rank":["x"],"user":{"name":12345}}. A "status" in an inner object is kept too.
  if (value.is_object()) {
    nlohmann::json changed = nlohmann::json::object();
    for (const auto& [key, member] : value.items()) changed[key] = key == "status" ? member : mistype(member);
    return changed;
  }
  if (value.is_string()) return 12345;
  return nlohmann::json::array({"x"});
}

// These two apply when a fault's size is 0. The first is 20 MiB.
constexpr size_t kHugeTextBytes = 20u << 20;
constexpr size_t kDeepLevels = 100000;
// Every text, the status too, grows to size bytes (a repeated three-byte character, so a cut
// may land inside one).
void growTexts(nlohmann::json& value, size_t size) {
  for (auto& [key, member] : value.items()) {
    if (member.is_string()) {
      // The result is the largest multiple of three bytes within size: 10 gives 9 bytes. The old
      // text is replaced, so one longer than size shrinks.
      std::string text;
      text.reserve(size);
      while (text.size() + 3 <= size) text += "\xe3\x81\x82";
      member = text;
    } else if (member.is_structured()) {
      // Arrays are walked as well as objects, so texts inside lists grow too.
      growTexts(member, size);
    }
  }
}

// The answer with one more member holding arrays levels deep, written out by hand since the
// library would recurse as deep to write it.
std::string nested(const nlohmann::json& answer, size_t levels) {
  std::string body = answer.dump();
  if (!answer.is_object() || body.size() < 2) return body;
  // Dropping the closing brace lets a member be appended. With two levels, {"a":1} becomes
  // {"a":1,"deep":[[]]}; an empty object leaves just "{", hence no comma, and gives {"deep":[[]]}.
  body.pop_back();
  body += std::string(body.size() > 1 ? "," : "") + "\"deep\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
  return body;
}

// The first readable key wins, an explicitly given path before the two places in the pack. A given
// path that cannot be read falls through to the pack without an error.
std::unique_ptr<Crypto> loadKey(const Options& options) {
  std::vector<std::string> candidates;
  if (!options.privateKeyPath.empty()) candidates.push_back(options.privateKeyPath);
  candidates.push_back(options.packDir + "/keys/server-private-key.pem");
  candidates.push_back(options.packDir + "/server-private-key.pem");
  for (const auto& path : candidates) {
    if (auto crypto = Crypto::fromPrivateKeyFile(path)) return crypto;
  }
  std::fprintf(stderr, "no private key in the pack; using a fresh key pair (GET /dev/public-key with the control key)\n");
  return Crypto::generate();
}

// The newest resource version is the one the pack's downloaded tree declares.
int packResourceVersion(const std::string& packDir) {
  std::ifstream in(packDir + "/resource/version.json");
  const auto json = nlohmann::json::parse(in, nullptr, false);
  // Accepts a list of rows, whose first one counts, or a single object. A missing or malformed
  // file parses to a discarded value, which is not an object, and so ends in version 1.
  const auto& row = json.is_array() && !json.empty() ? json.front() : json;
  if (row.is_object() && row.contains("version") && row["version"].is_number_integer()) {
    return row["version"].get<int>();
  }
  return 1;
}

}  // namespace

DevServer::DevServer(Options options) : options_(std::move(options)), server_(std::make_unique<RequestRouter>()) {
  // Overrides whatever limit the caller passed, so that the loop and the router below apply the
  // same one. It must precede the loop's construction, which receives these options.
  options_.connections.maxBodyBytes = kMaxRequestBytes;
  // What the answers' Keep-Alive header tells the client.
  server_->set_keep_alive_timeout(
      std::chrono::duration_cast<std::chrono::seconds>(options_.connections.idleTimeout).count());
  server_->set_keep_alive_max_count(ServingSettings::kRequestsPerConnection);
  server_->set_payload_max_length(kMaxRequestBytes);
  // The loop manages connections and calls back here to have requests on a stream parsed, routed
  // and answered. The callback holds this, so the loop must be stopped before the members it
  // reaches are gone.
  loop_ = std::make_unique<ConnectionLoop>(options_.connections, [this](httplib::Stream& stream, bool closeAfter,
                                                                        bool& closed) {
    return server_->serve(stream, closeAfter, closed);
  });
  crypto_ = loadKey(options_);
  resourceVersion_ = packResourceVersion(options_.packDir);
  const std::string database =
      options_.databasePath.empty() ? options_.packDir + "/devserver.sqlite" : options_.databasePath;
  // A failure here is left for the isOpen checks in start. A bare file name has an empty parent
  // path, which must not throw either.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(database).parent_path(), ignored);
  store_ = std::make_unique<UserStore>(database);
  records_ = std::make_unique<PlayerRecords>(database);
  saved_ = std::make_unique<SavedData>(database);
  friendships_ = std::make_unique<Friendships>(database);
  events_ = std::make_unique<EventPoints>(database);
  // Built on the file of events_, so it has to come after it. The declaration order in the class
  // also destroys it first.
  replies_ = std::make_unique<RequestReplies>(events_->file());
  checkpointer_ = std::make_unique<Checkpointer>(database);
  calendar_ = std::make_unique<EventCalendar>(options_.packDir);
  limits_ = std::make_unique<LiveLimits>(options_.packDir);
  highestRank_ = highestRankOf(options_.packDir);
  purchases_ = std::make_unique<StorePurchases>(database, options_.packDir + "/server/products.json");
  // Rooms measure time in seconds on a steady clock, so changing the system time does not disturb
  // their timeouts.
  rooms_ = std::make_unique<PvpRooms>([] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  });
  rooms_->setSettings(options_.pvp);
  // Runs at every construction, on a database that may already hold these players from an earlier
  // run, so this call and the updates below must bear repeating.
  addComputerPlayers(*store_);
  // Their profiles show the plates and cards their friend and ranking rows show.
  for (const ComputerPlayer& player : computerPlayers()) {
    records_->updateUserInfo(player.userId, player.name, std::to_string(player.rank), std::to_string(player.plateId));
    records_->updateProfileCard(player.userId, std::to_string(player.cardId), std::to_string(player.status));
  }
  // Registration only stores handlers that capture this; requests arrive once start has run the
  // loop, when all members exist.
  routeAccounts();
  routeServerInfo();
  routeResources();
  routeScores();
  routeEvents();
  routeEventRankings();
  routeSongRankings();
  routeCampaigns();
  routeProfiles();
  routeFriends();
  routePresents();
  routeWebPages();
  routePvp();
  routeTransfers();
  routeProgress();
  routeControl();
  routePresentControl();
  routeStore();
}

// Members are destroyed in reverse order of declaration, the stores before loop_, so a request
// still running would reach a destroyed store without this. It also runs after an explicit stop or
// without any start, so stop must tolerate both.
DevServer::~DevServer() { stop(); }

int DevServer::start() {
  // Construction problems surface here as port 0, before anything is bound.
  if (!crypto_ || !store_->isOpen() || !records_->isOpen() || !saved_->isOpen() || !events_->isOpen() ||
      !purchases_->isOpen()) return 0;
  port_ = loop_->start(kHost, options_.port);
  // The router needs the listening socket to regard itself as running; stop withdraws it again.
  if (port_ > 0) server_->setListening(loop_->listener());
  return port_;
}

void DevServer::stop() {
  // An answer still streaming ends rather than holding up the stop.
  server_->setListening(INVALID_SOCKET);
  loop_->stop();
}

// Meaningful after a successful start; before that the port reads 0.
std::string DevServer::baseUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(port_); }

// A path holds one fault at a time: a new one replaces the old together with its remaining count.
void DevServer::setFault(const std::string& path, Fault fault) {
  const std::lock_guard lock(stateMutex_);
  faults_[path] = std::move(fault);
}

void DevServer::clearFaults() {
  const std::lock_guard lock(stateMutex_);
  faults_.clear();
}

// A path not requested yet gives 0. Downloads are found under "/files/", not under their full
// paths.
int DevServer::requestCount(const std::string& path) {
  const std::lock_guard lock(stateMutex_);
  return requestCounts_[path];
}

std::vector<std::map<std::string, std::string>> DevServer::scores() {
  // Stored records take mutex_, unlike the switches above, which take stateMutex_.
  const std::lock_guard lock(mutex_);
  return store_->scores();
}

// Needs a loaded key: crypto_ is dereferenced unchecked, while start reports a missing one as 0.
std::string DevServer::publicKeyPem() const { return crypto_->publicKeyPem(); }

void DevServer::setResourceVersion(int version) {
  const std::lock_guard lock(stateMutex_);
  resourceVersion_ = version;
}

void DevServer::setInfoValue(const std::string& name, long long value) {
  const std::lock_guard lock(stateMutex_);
  infoValues_[name] = value;
}

void DevServer::setInfoText(const std::string& name, const std::string& text) {
  const std::lock_guard lock(stateMutex_);
  infoTexts_[name] = text;
}

void DevServer::setWebVersions(const std::string& text) {
  const std::lock_guard lock(stateMutex_);
  webVersions_ = text;
}

std::string DevServer::lastOneTimeOs() {
  const std::lock_guard lock(stateMutex_);
  return lastOneTimeOs_;
}

std::map<std::string, std::string> DevServer::profileOf(const std::string& userId) {
  const std::lock_guard lock(mutex_);
  return records_->profile(userId).value_or(std::map<std::string, std::string>{});
}

std::vector<std::map<std::string, std::string>> DevServer::reports() {
  const std::lock_guard lock(mutex_);
  return records_->reports();
}

void DevServer::addPresentCode(const std::map<std::string, std::string>& code) {
  const std::lock_guard lock(mutex_);
  records_->addPresentCode(code);
}

void DevServer::addSupportPresent(const std::string& userId, const std::map<std::string, std::string>& present) {
  const std::lock_guard lock(mutex_);
  records_->addSupportPresent(userId, present);
}

// Looks for the exact path first, then for its first segment: "/files/ab.zip" has its second slash
// at index 6, so the first 7 characters, "/files/", are tried. An exact entry hides the segment's
// entry even if its mode is not among those asked for.
std::optional<Fault> DevServer::takeFault(const std::string& path, const std::vector<std::string>& modes) {
  const std::lock_guard lock(stateMutex_);
  auto found = faults_.find(path);
  if (found == faults_.end()) {
    found = faults_.find(path.substr(0, path.find('/', 1) + 1));  // "/files/..." matches "/files/"
  }
  // A fault of another mode stays untouched, its count included, so the handler or route that
  // deals with that mode can still take it.
  if (found == faults_.end() || std::find(modes.begin(), modes.end(), found->second.mode) == modes.end()) {
    return std::nullopt;
  }
  // Copied because the erase below would invalidate the entry.
  Fault fault = found->second;
  // A count of 2 serves two requests and is erased on the second. Zero or a negative count is not
  // reduced and lasts until cleared or replaced.
  if (found->second.count > 0 && --found->second.count == 0) faults_.erase(found);
  return fault;
}

std::optional<std::string> DevServer::tokenOf(const httplib::Request& request) const {
  // AuthorizationOAuth: oauth_consumer_key="KEY",oauth_token="TOKEN"
  const std::string line = request.get_header_value("AuthorizationOAuth");
  const std::string keyPrefix = "oauth_consumer_key=\"" + options_.consumerKey + "\",";
  const std::string tokenPrefix = "oauth_token=\"";
  // The match is strict: key first, no space after the comma, nothing after the token's closing
  // quote. A missing header reads as empty text and fails here.
  if (line.rfind(keyPrefix, 0) != 0) return std::nullopt;
  const std::string rest = line.substr(keyPrefix.size());
  if (rest.rfind(tokenPrefix, 0) != 0 || rest.back() != '"') return std::nullopt;
  // For oauth_token="abc" the length is 17 and the prefix 13; less the closing quote, 3 characters
  // remain: abc.
  return rest.substr(tokenPrefix.size(), rest.size() - tokenPrefix.size() - 1);
}

// The header is parsed before the lock is taken. A missing or malformed header gives nullopt
// without touching the store.
std::optional<std::string> DevServer::authorisedUser(const httplib::Request& request) {
  const auto token = tokenOf(request);
  if (!token) return std::nullopt;
  return locked([&] { return store_->userForToken(*token); });
}

bool DevServer::isControlRequest(const httplib::Request& request) const {
  const std::string& key = options_.controlKey;
  const std::string given = request.get_header_value(kControlKeyHeader);
  // An empty configured key turns the switches off. The sizes must be equal before the comparison,
  // which reads key.size() bytes from both; its duration does not depend on where they differ.
  return !key.empty() && request.remote_addr == kHost && given.size() == key.size() &&
         CRYPTO_memcmp(given.data(), key.data(), key.size()) == 0;
}

void DevServer::routeControl() {
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    // Control paths leave before counting and faults, so a fault cannot block the request that
    // resets it.
    if (request.path.rfind("/dev/", 0) == 0) {
      if (isControlRequest(request)) return httplib::Server::HandlerResponse::Unhandled;
      response.status = 404;
      return httplib::Server::HandlerResponse::Handled;
    }
    {
      // The inner scope releases stateMutex_ before takeFault locks it again; a std::mutex locked
      // twice by one thread would deadlock.
      const std::lock_guard lock(stateMutex_);
      // Files are counted together: their paths are one-time names.
      ++requestCounts_[request.path.rfind("/files/", 0) == 0 ? "/files/" : request.path];
    }
    // Lists just the modes that act before the route runs. In all of them but delay the route is
    // skipped, so the request changes no records.
    const auto fault = takeFault(request.path, {"delay", "drop", "500", "empty", "malformed", "ng_token", "ng_send"});
    if (!fault) return httplib::Server::HandlerResponse::Unhandled;
    if (fault->mode == "delay") {
      // Sleeps with no lock held, then lets the request take its normal course.
      std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
      return httplib::Server::HandlerResponse::Unhandled;
    }
    if (fault->mode == "drop") {
      // Promises a body and closes the connection without sending it.
      response.set_content_provider(1024, "application/json",
                                    [](size_t, size_t, httplib::DataSink&) { return false; });
    } else if (fault->mode == "500") {
      response.status = 500;
      response.set_content("internal error", "text/plain");
    } else if (fault->mode == "empty") {
      // Whitespace alone: the body has a length but holds no JSON value.
      response.set_content(" \t\r\n", "application/json");
    } else if (fault->mode == "malformed") {
      response.set_content("{\"status\":\"OK\",", "application/json");
    } else {
      answerStatus(response, fault->mode == "ng_send" ? "NG_SEND" : "NG_TOKEN");
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  // Runs once the route has answered, so its changes stand whatever happens to the answer here.
  server_->set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (request.path.rfind("/dev/", 0) == 0) return;
    const auto fault = takeFault(request.path, {"mistyped", "huge", "deep", "lose"});
    if (!fault) return;
    if (fault->mode == "lose") {
      // The answer was made, and what it changed is kept; the connection closes before it goes out.
      const size_t promised = response.body.size() + 1;
      response.body.clear();
      response.headers.erase("Content-Length");
      response.set_content_provider(promised, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    auto body = nlohmann::json::parse(response.body, nullptr, false);
    // An answer that is not JSON goes out unchanged, though the fault's count has already been
    // spent on it.
    if (body.is_discarded()) return;
    if (fault->mode == "mistyped") {
      response.body = mistype(body).dump();
    } else if (fault->mode == "huge") {
      growTexts(body, fault->size ? fault->size : kHugeTextBytes);
      response.body = body.dump();
    } else {
      response.body = nested(body, fault->size ? fault->size : kDeepLevels);
    }
    // The length was fixed before this handler runs.
    response.headers.erase("Content-Length");
    // set_header adds to a multimap, so without the erase above the answer would carry two
    // lengths.
    response.set_header("Content-Length", std::to_string(response.body.size()));
  });

  server_->Post("/dev/fault", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerStatus(response, "NG_REQUEST");
    // The values follow the order of Fault's members, with "ms" landing in delayMs. Without a
    // "count" the fault serves one request.
    Fault fault{textOf(*body, "mode"), body->value("count", 1), body->value("ms", 0), body->value("size", size_t{0}),
                body->value("code", 0)};
    setFault(textOf(*body, "path"), fault);
    answerStatus(response, "OK");
  });
  server_->Post("/dev/reset", [this](const httplib::Request&, httplib::Response& response) {
    // Clears faults alone; request counts, the resource version and server information values stay
    // as set.
    clearFaults();
    answerStatus(response, "OK");
  });
  server_->Post("/dev/resource-version", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body || !(*body)["version"].is_number_integer()) return answerStatus(response, "NG_REQUEST");
    setResourceVersion((*body)["version"].get<int>());
    answerStatus(response, "OK");
  });
  server_->Post("/dev/server-info", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    // Both members must be present before the lookup below, since operator[] on a const object
    // requires an existing key.
    if (!body || !body->contains("name") || !body->contains("value")) return answerStatus(response, "NG_REQUEST");
    const auto& value = (*body)["value"];
    // Integers and texts are kept in separate maps. Anything else, such as 2.5 or true, is
    // refused.
    if (value.is_number_integer()) {
      setInfoValue(textOf(*body, "name"), value.get<long long>());
    } else if (value.is_string()) {
      setInfoText(textOf(*body, "name"), value.get<std::string>());
    } else {
      return answerStatus(response, "NG_REQUEST");
    }
    answerStatus(response, "OK");
  });
  server_->Get("/dev/public-key", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(publicKeyPem(), "application/x-pem-file");
  });
  server_->Get("/dev/requests", [this](const httplib::Request& request, httplib::Response& response) {
    answerJson(response, {{"count", requestCount(request.get_param_value("path"))}});
  });
  server_->Get("/dev/scores", [this](const httplib::Request&, httplib::Response& response) {
    // scores() returns with mutex_ released, so writing the JSON does not hold up other requests.
    answerJson(response, scores());
  });
}

}  // namespace devserver
