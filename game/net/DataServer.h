// DataServer: the one client of the game server. Senders build a request, show the running
// screen's loading indicator and send it; completions run on the main thread, keep what the
// screens read, and report through the screen's event bus or its error popups (whose retry
// sends the same kept parameters again). An invalid token is renewed once and the request
// sent again. Tokens, one-time addresses, hand-over codes and PINs never reach the log.
//
// Senders that take parameters keep them in a member and call their argument-less form,
// which is also the retry and re-send target.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Variant.h"
#include "engine/Ref.h"
#include "net/RequestIds.h"

namespace engine {
class Downloader;
struct DownloadTask;
class WorkerThread;
struct HttpRequest;
struct HttpResponse;
}  // namespace engine

class SceneLink;
class UserLink;

namespace net {
enum class FriendRecordKind;
}

class DataServer : public engine::Ref {
 public:
  static DataServer* getInstance();
  ~DataServer() override;
  void initialize();

  // Where completions are reported; not owned. nullptr: the running screen.
  void setSceneLink(SceneLink* link);
  // The player's state and master data; not owned. nullptr: the game's own stores.
  void setUserLink(UserLink* link);
  // Where requests go, each to be answered through its callback on the main thread: the
  // engine's HTTP client, or a stand-in that answers in the process (fuzzing the answers).
  // An empty function: the HTTP client.
  using Transport = std::function<void(engine::HttpRequest&&)>;
  void setTransport(Transport transport);

  // ---- Frame helpers (frame.cpp) ----
  static std::string format(const char* formatText, ...) __attribute__((format(printf, 1, 2)));
  static std::string parseValueMapToJson(const FieldMap& map);

  // ---- Registration and tokens (user.cpp, token.cpp) ----
  void getServerUserId();
  void checkUserRegWithName(const std::string& name);
  void checkUserReg();
  void requestToken();

  // ---- Server information (serverinfo.cpp) ----
  void getServerInfo(int mode);
  void getServerInfo();
  FieldMap getLocalServerInfo() const { return serverInfo_; }
  FieldMap getLocalServerInfoSimple() const { return serverInfoSimple_; }
  void getInfoWebVersion();
  void getTweetText();
  void getTweetImage();

  // ---- Resource downloads (download.cpp) ----
  void requestZip(const std::string& name, int number);
  void requestTutorialZip();
  void requestMusic(const std::string& musicId);
  void requestStory(const std::string& storyId);
  void requestImage(const std::string& name, const std::string& subDir);
  void requestFile(const std::string& name, const std::string& extension, const std::string& path,
                   const std::string& subDir);
  // Development variants: the development host's archive, or a card picture, from fixed
  // addresses of that host. No screen calls them.
  void debugRequestZip();
  void debugRequestImage(const std::string& name, const std::string& subDir);
  void setOneTimeUrlData();
  void getOneTimeUrl();
  int getProgressValue() const { return progress_; }
  virtual void onError(const engine::DownloadTask& task, int errorCode, int errorCodeInternal,
                       const std::string& errorText);
  virtual void onProgress(double totalBytesExpected, double totalBytesReceived, const std::string& requestURL,
                          const std::string& identifier);
  virtual void onSuccess(const std::string& requestURL, const std::string& storagePath, const std::string& identifier);

  // ---- Score posts (score.cpp) ----
  void postScore(const FieldMap& params);
  void postScore();
  void postScoreOld(const FieldMap& params);
  void postScoreOld();

  // ---- Event point posts (events.cpp) ----
  void postScoreEventData(const FieldMap& params);
  void postScoreEventData();
  FieldMap getScoreEventData() const { return scoreEventData_; }
  void postTeamScoreEventData(const FieldMap& params);
  void postTeamScoreEventData();
  FieldMap getTeamScoreEventData() const { return teamScoreEventData_; }
  void postExchangeEventData(const FieldMap& params);
  void postExchangeEventData();
  FieldMap getExchangeEventData() const { return exchangeEventData_; }
  void postLevelUpEventData(const FieldMap& params);
  void postLevelUpEventData();
  FieldMap getLevelUpEventData() const { return levelUpEventData_; }
  void postCampaignData(const FieldMap& params);
  void postCampaignData();
  FieldMap getCampaignData() const { return campaignData_; }

  // ---- Event summaries and ranking pages (event_rankings.cpp) ----
  enum class RankingKind {
    scoreSummary,
    scorePoints,
    scoreHighScores,
    teamSummary,
    teamPoints,
    teamHighScores,
    songClearCounts,
    songHighScores
  };
  static constexpr size_t kRankingKinds = 8;
  void getScoreEventSummary(const FieldMap& params);
  void getScoreEventSummary();
  void getScoreEventPointRankingData(const FieldMap& params);
  void getScoreEventPointRankingData();
  void getScoreEventHighScoreRankingData(const FieldMap& params);
  void getScoreEventHighScoreRankingData();
  void getTeamScoreEventSummary(const FieldMap& params);
  void getTeamScoreEventSummary();
  void getTeamScoreEventPointRankingData(const FieldMap& params);
  void getTeamScoreEventPointRankingData();
  void getTeamScoreEventHighScoreRankingData(const FieldMap& params);
  void getTeamScoreEventHighScoreRankingData();
  FieldMap getScoreEventSummaryData() const { return header(RankingKind::scoreSummary); }
  FieldMap getScoreEventPointRankingMetaData() const { return header(RankingKind::scorePoints); }
  FieldMapList getScoreEventPointRankings() const { return rows(RankingKind::scorePoints); }
  FieldMap getScoreEventHighScoreRankingMetaData() const { return header(RankingKind::scoreHighScores); }
  FieldMapList getScoreEventHighScoreRankings() const { return rows(RankingKind::scoreHighScores); }
  FieldMap getTeamScoreEventSummaryData() const { return header(RankingKind::teamSummary); }
  FieldMapList getTeamScoreEventSummaryDatas() const { return rows(RankingKind::teamSummary); }
  FieldMap getTeamScoreEventPointRankingMetaData() const { return header(RankingKind::teamPoints); }
  FieldMapList getTeamScoreEventPointRankings() const { return rows(RankingKind::teamPoints); }
  FieldMap getTeamScoreEventHighScoreRankingMetaData() const { return header(RankingKind::teamHighScores); }
  FieldMapList getTeamScoreEventHighScoreRankings() const { return rows(RankingKind::teamHighScores); }
  // A song's rankings by clear count and by high score; their pages go to the running
  // screen's normalRankingEvent, not to its event bus.
  void getNormalClearCountRankingData(const FieldMap& params);
  void getNormalClearCountRankingData();
  void getNormalHighScoreRankingData(const FieldMap& params);
  void getNormalHighScoreRankingData();
  FieldMap getNormalClearCountRankingMetaData() const { return header(RankingKind::songClearCounts); }
  FieldMapList getNormalClearCountRankings() const { return rows(RankingKind::songClearCounts); }
  FieldMap getNormalHighScoreRankingMetaData() const { return header(RankingKind::songHighScores); }
  FieldMapList getNormalHighScoreRankings() const { return rows(RankingKind::songHighScores); }

  // ---- PvP rooms (pvp.cpp) ----
  void pvpRoomCreate(const FieldMap& params);
  void pvpRoomCreate();
  std::string getCreatedPvpRoomId() const { return createdPvpRoomId_; }
  void pvpRoomUpdate(const FieldMap& params, bool showLoading);
  void pvpRoomUpdate();
  void getPvpRoom(const std::string& roomId, bool showLoading);
  void getPvpRoom();
  FieldMapList getSavedPvpRoom() const { return pvpRoomRows_; }
  void pvpRoomJoin(const FieldMap& params);
  void pvpRoomJoin();
  void pvpAutoJoin(const FieldMap& params);
  void pvpAutoJoin();
  std::string getJoinPvpRoomId() const { return joinedPvpRoomId_; }
  std::string getJoinPvpRoomName() const { return joinedPvpRoomName_; }
  int isPrivate() const { return pvpPrivate_; }
  void cancelPvpRoom(const FieldMap& params);
  void cancelPvpRoom();
  void postPvpLive(const FieldMap& params);
  void postPvpLive();
  FieldMapList getSavedPvpLiveData() const { return pvpLiveRows_; }

  // ---- PvP event (pvp_event.cpp) ----
  void getPvpRelation(const FieldMap& params);
  void getPvpRelation();
  FieldMapList getSavedPvpRelationData() const { return pvpRelationRows_; }
  // {"eventid", "eventpoint"}; answers as the exchange post does.
  void postPvpPointData(const FieldMap& params);
  void postPvpPointData();
  FieldMap getPvpPointData() const { return pvpPointData_; }
  // {"EVENT_ID"}
  void getPvpEventSummary(const FieldMap& params);
  void getPvpEventSummary();
  FieldMap getPvpEventSummaryData() const { return pvpSummary_; }
  // {"EVENT_ID", "OFFSET", "COUNT"}
  void getPvpEventPointRankingData(const FieldMap& params);
  void getPvpEventPointRankingData();
  FieldMap getPvpEventPointRankingMetaData() const { return pvpRankingHeader_; }
  FieldMapList getPvpEventPointRankings() const { return pvpRankingRows_; }

  // ---- Guests offered before a live (guests.cpp) ----
  // Asks the server only while the kept list is empty.
  void getServerGuestList();
  FieldMapList getGuestList() const { return guestList_; }
  void clearGuestList() { guestList_.clear(); }

  // ---- Backup, PIN and data transfer (transfer.cpp) ----
  // The whole database goes up; the answer's transfer code is kept in upper case.
  void postUserData();
  void postDataBackup();
  void getPin();
  std::string getSavedPin() const { return savedPin_; }
  // Whether the code issued here was used on another device; if so, the local data goes.
  void checkMigrated();
  // {"MIGRATION_CODE", "FINISH", "DO"}: check (0, 0), confirm (0, 1), execute (1, 1).
  void postMigrationCode(const FieldMap& params);
  void postMigrationCode();
  void postMigrationFinish(const FieldMap& params);
  void postMigrationFinish();

  // ---- Progress and log posts (progress.cpp) ----
  void postPartyInfo();
  void postLoginInfo();
  // The lifetime song records of the next difficulty not yet uploaded.
  void migrateUserMusic();
  void postPlayCount();
  void postPurchaseSummary();
  void postPurchaseLog(const FieldMap& record);
  void postPurchaseLog();
  // The store stand-in (store.cpp): the server records a purchase of a product and answers
  // its "purchaseid"; a claim of that id answers, once, what the server's record of the
  // product grants ("num", "price", "itemtype", "itemid", "itemnum", "title", "message");
  // a claim made before answers "NG_CLAIMED" with the same texts. The list of unclaimed
  // purchases answers "purchases", each with "purchaseid" and "productid". The handler gets
  // the answer's status ("NG_NETWORK" when none came), its texts and its purchases.
  using StoreAnswer =
      std::function<void(const std::string& status, const FieldMap& answer, const FieldMapList& purchases)>;
  void postStorePurchase(const std::string& productId, StoreAnswer answer);
  void postStoreClaim(const std::string& purchaseId, StoreAnswer answer);
  void postStoreUnclaimed(StoreAnswer answer);
  void postGachaResult(const FieldMap& params);
  void postGachaResult();
  void postDeletedChara(const FieldMapList& cards);
  void postDeletedChara();

  // ---- Requests of other families ----
  void postUserInfo();
  // The same with a new name, which the player's record takes only once the server has
  // accepted it.
  void postUserInfo(const std::string& name);
  // The same with another name plate, which the record takes only once the server has
  // accepted it.
  void postUserInfoWithPlate(int plateId);
  // Whether the last user info the server accepted carried a new name.
  bool userInfoRenamed() const { return userInfoRenamed_; }

  // ---- Friends (friends.cpp) ----
  void getServerFriendSummary();
  FieldMapList getFriendSummary() const { return friendSummary_; }
  void getServerFriendList();
  FieldMapList getFriendList() const { return friendList_; }
  void getServerRequestingFriendList();
  FieldMapList getRequestingFriendList() const { return requestingList_; }
  void getServerRequestedFriendList();
  FieldMapList getRequestedFriendList() const { return requestedList_; }
  // Empties the kept result at once; a refused search leaves it empty.
  void searchServerFriendInfo(const std::string& userId);
  void searchServerFriendInfo();
  FieldMap getSearchedfriendInfo() const { return searchedFriendInfo_; }
  // Asks only while the kept result is empty; a best friend no longer a friend is forgotten.
  void multiSearchServerFriendInfo(const std::vector<std::string>& userIds);
  void multiSearchServerFriendInfo();
  FieldMapList getMultiSearchedfriendInfo() const { return multiSearchResult_; }
  void clearMultiSearchResult() { multiSearchResult_.clear(); }
  void postFriendRequest(const std::string& userId);
  void postFriendRequest();
  void postFriendCancel(const std::string& userId);
  void postFriendCancel();
  void postFriendAccept(const std::string& userId);
  void postFriendAccept();
  void postFriendRefuse(const std::string& userId);
  void postFriendRefuse();
  void postFriendRemove(const std::string& userId);
  void postFriendRemove();

  void searchServerPresentCode(const std::string& code);
  void searchServerPresentCode();
  FieldMap getSearchedPresentInfo() const { return searchedPresentInfo_; }
  void getServerPresentSupport();
  void getServerUserProfile(const std::string& userId);
  void getServerUserProfile();
  FieldMap getUserProfile() const { return userProfile_; }
  void postUserProfile();
  // The same with a new comment, which the player's record takes only once the server has
  // accepted it.
  void postUserProfile(const std::string& comment);
  void postViolationReport(const std::string& violator, int reasonId, int quiet, int fromSystem);
  void postViolationReport();

  // The one request (its fixed number) waiting for a new token; 0 when none. Every request
  // that meets "NG_TOKEN" before the token answer arrives is re-sent, in order.
  int pendingRequestId = 0;
  // Forgets the requests waiting for a new token and the renewal under way, as a fresh client
  // has none: a game started anew in the same process (tests) re-sends nothing of the last.
  void forgetTokenRenewal();

 private:
  DataServer();

  // Fixed numbers of the requests that renew their token.
  enum RequestId {
    kPostUserInfoId = 1,
    kPostPartyInfoId = 2,
    kPostLoginInfoId = 3,
    kFriendSummaryId = 4,
    kGuestListId = 5,
    kFriendListId = 6,
    kRequestingListId = 7,
    kRequestedListId = 8,
    kSearchFriendId = 9,
    kMultiSearchFriendId = 10,
    kPostFriendRequestId = 11,
    kPostFriendCancelId = 12,
    kPostFriendAcceptId = 13,
    kPostFriendRefuseId = 14,
    kPostFriendRemoveId = 15,
    kPostScoreOldId = 16,
    kPostScoreId = 17,
    kPostScoreEventId = 23,
    kPostExchangeEventId = 27,
    kPostLevelUpEventId = 28,
    kPostTeamScoreEventId = 34,
    kScoreEventSummaryId = 24,
    kScoreEventPointRankingId = 25,
    kScoreEventHighScoreRankingId = 26,
    kPostCampaignId = 29,
    kTeamScoreEventSummaryId = 35,
    kTeamScoreEventPointRankingId = 36,
    kTeamScoreEventHighScoreRankingId = 37,
    kMigrateUserMusicId = 18,
    kPostPlayCountId = 19,
    kPostPurchaseSummaryId = 20,
    kPresentCodeId = 21,
    kPresentSupportId = 22,
    kPostUserDataId = 30,
    kPostMigrationCodeId = 31,
    kPostMigrationFinishId = 32,
    kCheckMigratedId = 33,
    kUserProfileId = 38,
    kPostUserProfileId = 39,
    kViolationReportId = 40,
    kNormalClearCountRankingId = 41,
    kNormalHighScoreRankingId = 42,
    kPostDeletedCharaId = 43,
    kPostGachaResultId = 44,
    kPostDataBackupId = 45,
    kPostPurchaseLogId = 46,
    kGetPinId = 48,
    kPvpRoomCreateId = 49,
    kPvpRoomUpdateId = 51,
    kPvpRoomJoinId = 52,
    kCancelPvpRoomId = 53,
    kPvpRelationId = 54,
    kPvpAutoJoinId = 55,
    kPostPvpPointId = 56,
    kPvpPointRankingId = 57,
    kPvpSummaryId = 58,
    kStoreRequestId = 100,  // the store stand-in's own
  };

  // The ids of requests that renew their token, with their re-send target.
  struct Resend {
    int id;
    const char* name;
    void (DataServer::*sender)();
  };
  static const std::vector<Resend>& resendTable();

  struct Request {
    std::string url;
    std::string body;
    bool withAuthorization = true;
    bool get = false;
    bool showLoading = true;
    int connectTimeoutMs = 30000;
    int readTimeoutMs = 60000;
  };
  using Completion = void (DataServer::*)(const engine::HttpResponse&);
  void send(const Request& request, Completion completion);

  // The shared completion protocol. Returns the parsed answer when "status" is "OK" (and
  // the answer is an object); otherwise it has shown the popup or started the renewal.
  // What a failed answer does: the error popup with its retry; nothing for a status (a
  // transport failure still gets the popup); or the completion event without any popup.
  enum class Failure { popup, dropStatus, report };
  struct Protocol {
    const char* eventName;
    int pendingId;  // 0: no token renewal
    void (DataServer::*retry)();
    const char* specialStatus = nullptr;  // tested before the general ones
    void (DataServer::*onSpecialStatus)() = nullptr;
    // When set, any status but "OK" and "NG_TOKEN" comes here instead of the alert.
    void (DataServer::*onOtherStatus)(const std::string& status) = nullptr;
    Failure failure = Failure::popup;
    // Only a request that showed the loading indicator closes one: another request's stays.
    bool closesLoading = true;
  };
  bool acceptAnswer(const engine::HttpResponse& response, const Protocol& protocol, nlohmann::json* answer);
  void failAnswer(const Protocol& protocol, const std::string& status);
  // The communication-error alert whose button calls one of the argument-less senders.
  void showAlert(int kind, const std::string& detail, void (DataServer::*retry)());
  void sendEvent(const std::string& name);

  // Completions.
  void onGetServerUserIdComplete(const engine::HttpResponse& response);
  void sendUserProfile();
  void sendUserInfo();
  void refuseUserInfo();
  // The server refused the profile's texts: nothing of them is kept.
  void refuseProfile();
  void onCheckUserRegComplete(const engine::HttpResponse& response);
  void onGetRequestTokenComplere(const engine::HttpResponse& response);
  void onGetServerInfoComplete(const engine::HttpResponse& response);
  void onGetSimpleServerInfoComplete(const engine::HttpResponse& response);
  void onGetInfoWebVersionComplete(const engine::HttpResponse& response);
  void onGetTweetTextComplete(const engine::HttpResponse& response);
  void onGetTweetImageComplete(const engine::HttpResponse& response);
  void onGetOneTimeUrlComplete(const engine::HttpResponse& response);
  void onPostScoreComplete(const engine::HttpResponse& response);
  void onPostScoreOldComplete(const engine::HttpResponse& response);
  void onPostScoreEventDataComplete(const engine::HttpResponse& response);
  void onPostTeamScoreEventDataComplete(const engine::HttpResponse& response);
  void onPostExchangeEventDataComplete(const engine::HttpResponse& response);
  void onPostLevelUpEventDataComplete(const engine::HttpResponse& response);
  void onPostCampaignDataComplete(const engine::HttpResponse& response);
  void refuse(const std::string& eventName, int code);
  static std::string eventBody(const FieldMap& params, const std::vector<std::pair<const char*, const char*>>& members);
  void onGetScoreEventSummaryComplete(const engine::HttpResponse& response);
  void onGetScoreEventPointRankingDataComplete(const engine::HttpResponse& response);
  void onGetScoreEventHighScoreRankingDataComplete(const engine::HttpResponse& response);
  void onGetTeamScoreEventSummaryComplete(const engine::HttpResponse& response);
  void onGetTeamScoreEventPointRankingDataComplete(const engine::HttpResponse& response);
  void onGetTeamScoreEventHighScoreRankingDataComplete(const engine::HttpResponse& response);
  void onGetNormalClearCountRankingDataComplete(const engine::HttpResponse& response);
  void onGetNormalHighScoreRankingDataComplete(const engine::HttpResponse& response);
  void sendRanking(RankingKind kind, const FieldMap* params);
  void acceptRanking(RankingKind kind, const engine::HttpResponse& response);
  static const std::array<Completion, kRankingKinds>& rankingCompletions();
  static const std::array<void (DataServer::*)(), kRankingKinds>& rankingRetries();
  FieldMap header(RankingKind kind) const { return rankingHeader_[static_cast<size_t>(kind)]; }
  FieldMapList rows(RankingKind kind) const { return rankingRows_[static_cast<size_t>(kind)]; }
  void acceptPointAnswer(const engine::HttpResponse& response, const Protocol& protocol, const char* statusKey,
                         FieldMap& stored);
  void onGetServerGuestListComplete(const engine::HttpResponse& response);
  void onSearchServerPresentCodeComplete(const engine::HttpResponse& response);
  void onRefusedPresentCode(const std::string& status);
  void onGetServerPresentSupportComplete(const engine::HttpResponse& response);
  void onPostUserInfoComplete(const engine::HttpResponse& response);
  void onGetServerFriendSummaryComplete(const engine::HttpResponse& response);
  void sendFriendRequest(const char* path, const std::string& body, Completion completion);
  std::string targetBody() const;
  void acceptFriendList(const engine::HttpResponse& response, const Protocol& protocol, FieldMapList& list,
                        net::FriendRecordKind kind);
  void onGetServerFriendListComplete(const engine::HttpResponse& response);
  void onGetServerRequestingFriendListComplete(const engine::HttpResponse& response);
  void onGetServerRequestedFriendListComplete(const engine::HttpResponse& response);
  void onSearchServerFriendInfoComplete(const engine::HttpResponse& response);
  void onMultiSearchServerFriendInfoComplete(const engine::HttpResponse& response);
  void acceptFriendAction(const engine::HttpResponse& response, const char* eventName, int pendingId,
                          void (DataServer::*retry)(), bool removal);
  void onPostFriendRequestComplete(const engine::HttpResponse& response);
  void onPostFriendCancelComplete(const engine::HttpResponse& response);
  void onPostFriendAcceptComplete(const engine::HttpResponse& response);
  void onPostFriendRefuseComplete(const engine::HttpResponse& response);
  void onpostFriendRemoveComplete(const engine::HttpResponse& response);
  void showFriendRefusal(const char* title, const std::string& status);
  void onRefusedFriendRequest(const std::string& status);
  void onRefusedFriendRemove(const std::string& status);
  void onRefusedFriendSearch(const std::string& status);
  void onGetUserProfileComplete(const engine::HttpResponse& response);
  void onPostUserProfileComplete(const engine::HttpResponse& response);
  void onPostViolationReportComplete(const engine::HttpResponse& response);
  // The event to the screen, then to the panel of its open profile popup.
  void sendProfileEvent(const std::string& name);
  void onPostUserDataComplete(const engine::HttpResponse& response);
  void onPostDataBackupComplete(const engine::HttpResponse& response);
  void onGetPinComplete(const engine::HttpResponse& response);
  void onCheckMigratedComplete(const engine::HttpResponse& response);
  void onPostMigrationCodeComplete(const engine::HttpResponse& response);
  void onPostMigrationFinishComplete(const engine::HttpResponse& response);
  void onPostPartyInfoComplete(const engine::HttpResponse& response);
  void onPostLoginInfoComplete(const engine::HttpResponse& response);
  void onMigrateUserMusicComplete(const engine::HttpResponse& response);
  void onPostPlayCountComplete(const engine::HttpResponse& response);
  void onPostPurchaseSummaryComplete(const engine::HttpResponse& response);
  void onPostPurchaseLogComplete(const engine::HttpResponse& response);
  void onPostGachaResultComplete(const engine::HttpResponse& response);
  void onPostDeletedCharaComplete(const engine::HttpResponse& response);
  void sendStoreRequest(const char* path, const std::string& body, StoreAnswer answer);
  void resendStoreRequest();
  void onStoreAnswer(const engine::HttpResponse& response);

  // PvP (pvp.cpp, pvp_event.cpp).
  struct RoomEvents {
    const char* complete;
    const char* empty;
    const char* timeOut;
    const char* failed;
  };
  void sendRoomRequest(const char* path, const std::string& body, bool showLoading, Completion completion);
  void readRoomAnswer(const engine::HttpResponse& response, const RoomEvents& events, FieldMapList& rows);
  void onPvpRoomCreateComplete(const engine::HttpResponse& response);
  void onPvpRoomUpdateComplete(const engine::HttpResponse& response);
  void onPvpRoomGone();
  void onGetPvpRoomComplete(const engine::HttpResponse& response);
  void onPvpRoomJoinComplete(const engine::HttpResponse& response);
  void onPvpJoinRefused(const std::string& status);
  void onPvpAutoJoinComplete(const engine::HttpResponse& response);
  void onPvpAutoJoinNotFound();
  void onCancelPvpRoomComplete(const engine::HttpResponse& response);
  void onPostPvpLiveComplete(const engine::HttpResponse& response);
  void onGetPvpRelationComplete(const engine::HttpResponse& response);
  void onPostPvpPointDataComplete(const engine::HttpResponse& response);
  void onGetPvpEventSummaryComplete(const engine::HttpResponse& response);
  void onGetPvpEventPointRankingDataComplete(const engine::HttpResponse& response);

  // Backup, PIN and transfer (transfer.cpp).
  void showUserDataNgSend();
  void showBackupNgSend();
  void showSendFailurePopup(const char* selector);
  bool restoreTransferredData(const nlohmann::json& answer);

  void showInvalidNamePopup();
  // A text the server sent sealed under member (its key under member + "_key"); nullopt when
  // missing or when it does not open.
  std::optional<std::string> openSealed(const nlohmann::json& answer, const std::string& member) const;
  // The device secret of an answer that carries one replaces the one kept.
  void keepDeviceSecret(const nlohmann::json& answer);
  FieldMap userInfo() const;

  // Downloads.
  void resetDownload(int isOneFileDl, int isZipFile, const std::string& uri, const std::string& fileName,
                     const std::string& file, const std::string& saveDir);
  void prepareDownload();
  void startDevelopmentDownload();
  std::string temporaryFile() const;
  void startDownloadTask();
  void restartDownloadOrGiveUp();
  void giveUpDownload();
  enum class UnzipOutcome { unopenable, tooLarge, incomplete, complete };
  void unzip(const std::string& zipPath);
  void unzipFinished(UnzipOutcome outcome, int isOneFileDl);

  // Tokens: whether the request of this id was already re-sent once after a renewal.
  std::set<int> renewedOnce_;
  std::vector<int> waitingForToken_;
  bool tokenRequestInFlight_ = false;

  net::RequestIds requestIds_;
  SceneLink* sceneLink_ = nullptr;
  UserLink* userLink_ = nullptr;
  Transport transport_;

  std::string userNameForCheck_;
  FieldMap downloadParams_;
  FieldMapList friendSummary_;
  FieldMapList friendList_;
  FieldMapList requestingList_;
  FieldMapList requestedList_;
  std::string friendTargetUserId_;
  FieldMap searchedFriendInfo_;
  std::vector<std::string> multiSearchUserIds_;
  FieldMapList multiSearchResult_;
  FieldMap searchedPresentInfo_;
  std::string presentCode_;
  FieldMap scoreParams_;
  FieldMap scoreEventParams_;
  FieldMap scoreEventData_;
  FieldMap teamScoreEventParams_;
  FieldMap teamScoreEventData_;
  FieldMap exchangeEventParams_;
  FieldMap exchangeEventData_;
  FieldMap levelUpEventParams_;
  FieldMap levelUpEventData_;
  FieldMap campaignParams_;
  FieldMap campaignData_;
  std::array<FieldMap, kRankingKinds> rankingParams_;
  std::array<FieldMap, kRankingKinds> rankingHeader_;
  std::array<FieldMapList, kRankingKinds> rankingRows_;
  FieldMapList guestList_;
  FieldMap serverInfo_;
  int progress_ = 0;
  std::string oneTimeUrlEndpoint_;
  int retryCount1_ = 0;
  int retryCount2_ = 0;
  int emptyFileRetries_ = 0;  // zero-byte files and unreadable archives
  int plusRetries_ = 0;       // issued addresses holding "%2B"
  FieldMap userProfile_;
  std::string profileUserId_;
  std::optional<std::string> commentToSave_;
  std::optional<std::string> nameToSave_;
  std::optional<int> plateToSave_;
  bool userInfoRenamed_ = false;
  std::string violatorUserId_;
  int violationReasonId_ = 0;
  int violationQuiet_ = 0;
  bool violationFromSystem_ = false;
  std::shared_ptr<engine::Downloader> downloader_;
  std::unique_ptr<engine::WorkerThread> unzipWorker_;
  int serverInfoMode_ = 0;
  FieldMap serverInfoSimple_;
  std::string savedPin_;
  FieldMap migrationCodeParams_;
  FieldMap migrationFinishParams_;
  FieldMap purchaseLogParams_;
  FieldMap gachaResultParams_;
  StoreAnswer storeAnswer_;
  Request storeRequest_;  // kept for its one re-send after a token renewal
  FieldMapList deletedCharaParams_;
  FieldMap pvpCreateParams_;
  std::string createdPvpRoomId_;
  FieldMap pvpUpdateParams_;
  bool pvpUpdateLoading_ = true;
  std::string polledPvpRoomId_;
  bool pvpPollLoading_ = false;
  // The poll's one token renewal: set when one was asked for, cleared by the next good answer.
  bool pvpTokenRenewed_ = false;
  FieldMapList pvpRoomRows_;
  FieldMap pvpJoinParams_;
  std::string joinedPvpRoomId_;
  std::string joinedPvpRoomName_;
  int pvpPrivate_ = 0;
  FieldMap pvpCancelParams_;
  FieldMap pvpLiveParams_;
  FieldMapList pvpLiveRows_;
  FieldMap pvpRelationParams_;
  FieldMapList pvpRelationRows_;
  FieldMap pvpPointParams_;
  FieldMap pvpPointData_;
  FieldMap pvpSummaryParams_;
  FieldMap pvpSummary_;
  FieldMap pvpRankingParams_;
  FieldMap pvpRankingHeader_;
  FieldMapList pvpRankingRows_;
};
