// The local game server: registration, tokens, server information, one-time download
// addresses with their file host, score posts, profiles and reports, present codes and
// support presents, the static web pages, backups and data transfer, and progress and log
// posts, on 127.0.0.1 only. The user of a request
// is the holder of its token, never what the body names. A one-time address serves its file
// once, read from the pack as it is sent. A request body longer than kMaxRequestBytes is
// refused with 413 as it arrives, however it is framed; its connections are served from an
// event loop, so that slow and idle clients hold up nobody. Tests steer it in-process or
// through /dev/ endpoints, which answer only
// a server started with a control key and only requests that carry it in the header
// kControlKeyHeader (any other gets 404, as if they did not exist):
// POST /dev/fault {"path","mode","count","ms","size"},
// POST /dev/reset, POST /dev/resource-version {"version"}, POST /dev/server-info
// {"name","value"}, GET /dev/public-key, GET /dev/requests?path=, GET /dev/scores,
// POST /dev/fault on "/api/v1/exchangeevent/point/", "/api/v1/levelupevent/point/" or
// "/api/v1/pvp/point/" also takes the modes capped and refused (the server's answer codes 201
// and 400) and answer (the code given as "code"; nothing is taken).
// POST /dev/present-code {"code","title","message","itemtype","itemid","itemnum","expires"},
// POST /dev/present-support {"userid" (empty: everyone),"itemtype","itemid","itemnum","title",
// "message"}, GET /dev/reports, GET /dev/profile?userid=, POST /dev/pvp {"computerJoinSeconds",
// "computerPaceSeconds", "dropOutSeconds", "waitTimeoutSeconds", "stepTimeoutSeconds",
// "liveTimeoutSeconds"} (the members given), GET /dev/pvp-room?rid=.
// Friends: a player has at most kFriendLimit friends. A song's rankings
// (/normalranking/clearcountranking/, /normalranking/highscoreranking/) rank the players'
// score posts among computer-made players.
// The store stand-in: POST /api/v1/store/purchase/ {"productid"} records a purchase of a
// product of the pack's server/products.json, POST /api/v1/store/claim/ {"purchaseid"} grants
// it once (a second claim answers "NG_CLAIMED" with the product), POST /api/v1/store/unclaimed/
// lists the player's purchases never claimed; POST /dev/fault on the purchase path takes the
// mode declined (a failed payment).
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/ConnectionLimits.h"
#include "server/LivePace.h"
#include "server/PvpRooms.h"
#include "server/RequestReplies.h"
#include "server/TurnMutex.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class Checkpointer;
class ConnectionLoop;
class Crypto;
class EventCalendar;
class EventPoints;
class EventRankings;
struct EventEntry;
class Friendships;
class LiveLimits;
class PlayerRecords;
class RequestRouter;
class SavedData;
class StorePurchases;
class UserStore;

struct Options {
  int port = 0;
  std::string packDir;
  std::string databasePath;       // empty: packDir + "/devserver.sqlite"
  std::string privateKeyPath;     // empty: looked up in the pack, else a fresh key pair
  std::string consumerKey;
  // Turns the /dev/ switches on for requests that carry it; empty: they are off.
  std::string controlKey;
  PvpSettings pvp;
  // The body cap is the server's own (kMaxRequestBytes).
  ConnectionLimits connections;
};

// How a path is told to misbehave, for `count` requests (-1: until reset). Modes: delay drop
// 500 empty malformed mistyped ng_token ng_send (any path); huge (every text of the answer grows to
// `size` bytes), deep (the answer nests `size` levels), lose (the request is handled, its answer
// never arrives); plus no_tutorial (the one-time-address
// endpoint: an address with "%2B", a tutorial package without "tutorial.json"); truncated evil
// bomb redirect (the file host: half the file, an archive escaping its root, a zip bomb of
// kBombBytes, a redirect to plain http off loopback).
struct Fault {
  std::string mode;
  int count = 1;
  int delayMs = 0;
  size_t size = 0;  // 0: the mode's own default
  int code = 0;     // the answer mode's status code
};

// A file behind a one-time address: a pack file, read when sent, or bytes made for the occasion.
struct OneTimeFile {
  std::string path;
  std::vector<uint8_t> made;
};

class DevServer {
 public:
  static constexpr uint64_t kBombBytes = 1ull << 30;
  static constexpr int kFriendLimit = 50;
  // Well above the largest body the game sends, a whole player's database for a backup.
  static constexpr size_t kMaxRequestBytes = 8u << 20;
  static constexpr const char* kControlKeyHeader = "X-Control-Key";
  // The secret that binds an account to its device, as answered sealed under this member (and
  // its key under the member with "_key" added) by registration, token and transfer.
  static constexpr const char* kDeviceSecretMember = "devicesecret";
  static constexpr size_t kDeviceSecretLength = 40;
  // The id that a request which changes the server's state carries, the same in its retries.
  static constexpr const char* kRequestIdHeader = "X-Request-Id";

  explicit DevServer(Options options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds 127.0.0.1 and serves on threads of its own. Returns the port, or 0 on failure.
  int start();
  void stop();
  int port() const { return port_; }
  std::string baseUrl() const;

  void setFault(const std::string& path, Fault fault);
  void clearFaults();
  int requestCount(const std::string& path);
  std::vector<std::map<std::string, std::string>> scores();
  std::string publicKeyPem() const;
  void setResourceVersion(int version);
  // Replaces one member of the server information wherever it stands ("currenttime" shifts
  // the clock by the value instead).
  void setInfoValue(const std::string& name, long long value);
  void setInfoText(const std::string& name, const std::string& text);
  // The body of the web-version list.
  void setWebVersions(const std::string& text);
  // The platform name of the last one-time address request.
  std::string lastOneTimeOs();
  // A player's stored profile ("comment", "name", ... and the counts); empty when none.
  std::map<std::string, std::string> profileOf(const std::string& userId);
  // Every report kept: "reporter", "violator", "reason_id", "from_system".
  std::vector<std::map<std::string, std::string>> reports();
  // As POST /dev/present-code and /dev/present-support.
  void addPresentCode(const std::map<std::string, std::string>& code);
  void addSupportPresent(const std::string& userId, const std::map<std::string, std::string>& present);
  // The kept posts of one kind ("party", "login", ...): user_id, kind, body, received_at.
  std::vector<std::map<std::string, std::string>> progressPosts(const std::string& kind);
  // "issued", "redeemed", "finished", "dropped"; empty for a code never issued.
  std::string transferCodeState(const std::string& code);
  bool hasBackup(const std::string& userId);
  // Every player's standing in one event ("user_id", "total", "high_score", "team_id"), best
  // first; kind is the post's path name ("scoreevent", "teamscoreevent", "exchangeevent",
  // "levelupevent").
  std::vector<std::map<std::string, std::string>> eventRanking(const std::string& kind, int eventId);
  // Sets a player's standing in one event, as lives would have left it.
  void setEventStanding(const std::string& userId, const std::string& kind, int eventId, long long total,
                        long long highScore, int teamId);
  // The user's store purchases ("id", "product_id", "state": recorded or claimed), oldest first.
  std::vector<std::map<std::string, std::string>> storePurchases(const std::string& userId);
  void setPvpSettings(const PvpSettings& settings);
  PvpSettings pvpSettings();
  // A PvP room's member rows as the server holds them; empty when there is no such room.
  std::vector<std::map<std::string, std::string>> pvpRoom(const std::string& roomId);
  // The friend-request status from one player to the other: 0 none, 1 asking, 2 friends.
  int friendshipStatus(const std::string& from, const std::string& to);
  // A player registered, the time kept; the new id.
  std::string addPlayer(const std::string& name, int rank);
  // One player's friend request to another, as its request does it; nullptr when taken,
  // else the refusal text.
  const char* requestFriendship(const std::string& from, const std::string& to);

 private:
  void routeAccounts();
  static std::string newDeviceSecret();
  // Seals plain into the answer under member and its key; false when it cannot be sealed.
  bool addSealed(nlohmann::json& answer, const char* member, const std::string& plain) const;
  void routeServerInfo();
  void routeResources();
  void routeScores();
  // How long a live of the posted chart lasts at least; nullopt when the pack has no such chart
  // or its score ("musicid", "difficulty" and scoreKey of the post) is above the chart's best.
  std::optional<double> liveOf(const std::map<std::string, std::string>& values, const char* scoreKey) const;
  void routeEvents();
  void routeEventRankings();
  void routeCampaigns();
  EventRankings rankingsOf(const std::string& kind, int eventId);
  void routeSongRankings();
  // A player as the rankings show them: name, rank and plate of the stored profile, the
  // leader card of the last party post (0 when none came).
  EventEntry entryOf(const std::string& userId);
  std::optional<int> takePoints(const std::string& user, const std::string& kind, int eventId, long long points);
  // Runs change, which makes the answer, and keeps that answer under key, as one transaction;
  // then, in the same step, committed (what lives in memory only).
  void answerChange(httplib::Response& response, const std::function<std::optional<nlohmann::json>()>& change,
                    const std::optional<RequestReplies::Key>& key, const std::function<void()>& committed = {});
  // The status code a loopback switch sets for the next point post of the path; nullopt when none.
  std::optional<int> switchedPointStatus(const std::string& path);
  bool isRunning(int type, int eventId, long long now) const;
  // Whether the calendar holds the event of that kind ("scoreevent" ... "pvpevent").
  bool isKnownEvent(const std::string& kind, int eventId) const;
  bool isEventTeam(int eventId, int teamId) const;
  void routeTransfers();
  void routeProgress();
  void routeControl();
  void routeProfiles();
  static int highestRankOf(const std::string& packDir);
  // A decimal rank a player of the pack can have.
  bool isRank(const std::string& text) const;
  void routeFriends();
  // The leader card as the player's last party post left it ("lcharaid", "lcharalv", ...
  // as texts); a computer-made player's own. Empty when no party came.
  nlohmann::json leaderOf(const std::string& userId);
  // Another player as the friend answers show them to the viewer (with the request states).
  nlohmann::json playerObject(const std::string& userId, const std::string& viewer);
  nlohmann::json searchedObject(const std::string& userId, const std::string& viewer);
  bool isPlayer(const std::string& userId);
  // The friendship actions; each answers nullptr when done, else the refusal text.
  const char* askFriend(const std::string& user, const std::string& target);
  const char* answerFriend(const std::string& user, const std::string& asker, bool accept);
  const char* endFriend(const std::string& user, const std::string& target, int status);
  void routePresents();
  void routePresentControl();
  void routeWebPages();
  void routeStore();
  void routePvp();
  void routePvpPoints();
  void routePvpControl();
  std::optional<PvpPlayer> pvpPlayer(const httplib::Request& request);
  nlohmann::json pvpRankingPage(const std::string& userId, int eventId, int offset, int count);
  // The friend state between the viewer and another member of a room.
  nlohmann::json relationOf(const std::string& viewer, const std::string& member);
  // Runs one step of a request's work under the server's lock and gives back its result. A
  // request takes the lock step by step (a list entry by entry) and builds and sends its
  // answer outside it, so that no request holds up another player's for longer than a step.
  template <typename Step>
  auto locked(Step&& step) {
    const std::lock_guard lock(mutex_);
    return step();
  }
  std::optional<Fault> takeFault(const std::string& path, const std::vector<std::string>& modes);
  // The token of the request's authorisation header, when it names the consumer key.
  std::optional<std::string> tokenOf(const httplib::Request& request) const;
  // A /dev/ request from this machine with the control key the server was started with.
  bool isControlRequest(const httplib::Request& request) const;
  std::optional<std::string> authorisedUser(const httplib::Request& request);
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  // A route that changes the server's state, applied once per request id (once.cpp).
  void postOnce(const std::string& path, Handler handler);
  // Where the answer to the request is kept; nullopt for a request without an id.
  std::optional<RequestReplies::Key> replyKeyOf(const httplib::Request& request, const std::string& holder) const;
  // Keeps the answer under the key, in the caller's step (and transaction); true without a key.
  bool keepAnswer(const std::optional<RequestReplies::Key>& key, const nlohmann::json& answer);
  std::optional<OneTimeFile> resolveResource(const std::string& uri) const;
  void serveOneTimeFile(const httplib::Request& request, httplib::Response& response);

  Options options_;
  std::unique_ptr<RequestRouter> server_;
  std::unique_ptr<ConnectionLoop> loop_;
  std::unique_ptr<Crypto> crypto_;
  std::unique_ptr<UserStore> store_;
  std::unique_ptr<PlayerRecords> records_;
  std::unique_ptr<SavedData> saved_;
  std::unique_ptr<Friendships> friendships_;
  std::unique_ptr<EventPoints> events_;
  std::unique_ptr<RequestReplies> replies_;
  std::unique_ptr<EventCalendar> calendar_;
  std::unique_ptr<LiveLimits> limits_;
  LivePace pace_;
  int highestRank_ = 1;
  std::unique_ptr<StorePurchases> purchases_;
  std::unique_ptr<PvpRooms> rooms_;
  std::unique_ptr<Checkpointer> checkpointer_;
  int port_ = 0;

  // The records (the stores and the rooms), taken in turn and step by step.
  TurnMutex mutex_;
  std::mutex stateMutex_;  // guards everything below
  std::set<std::string> answering_;  // the requests with an id being answered now
  std::condition_variable answered_;
  std::map<std::string, Fault> faults_;
  std::map<std::string, int> requestCounts_;
  std::map<std::string, OneTimeFile> oneTimeFiles_;
  std::string lastOneTimeOs_;
  std::map<std::string, long long> infoValues_;
  std::map<std::string, std::string> infoTexts_;
  std::string webVersions_ = "news,1\nupdate,1\nsorry,1\n";
  int resourceVersion_ = 1;
};

}  // namespace devserver
