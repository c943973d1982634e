// DataUser: the player's state. A local SQLite database ("vivluneDb" in the writable
// directory) holds every table; the public fields below are the in-memory state that the
// screens share and write directly.
//
// Every database operation opens, uses and closes its own connection (with a busy timeout,
// since the memorial worker thread writes at the same time), binds every value, and never
// formats outside text into SQL: only table and column names of our own schema are.
// Rows are FieldMaps of text values; a NULL column reads as the text "(null)".
// Table operations report no failure: an empty result or false, and the flow goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Variant.h"

struct sqlite3;

class DataUser {
 public:
  static DataUser* getInstance();
  // Drops the instance: the next getInstance makes a fresh one, as a new start of the process
  // does (tests that run one after another in one process). Nothing may hold the old one.
  static void discardInstance();
  virtual ~DataUser();

  // ---- In-memory state (state.cpp) ----
  void initialize();

  // User status mirror of the userInfo row (status.cpp).
  int userRank = 0;
  int userRankExp = 0;
  int userRankExpMax = 0;
  int userStamina = 0;
  int userStaminaMax = 0;
  double systemStaminaUpTime = 0.0;
  int userCoin = 0;
  int userCandy = 0;
  int userFreeCandy = 0;
  int userFriendPoint = 0;
  int userStoryPoint = 0;

  // Scene routing and navigation.
  int previousSceneId = 0;
  int currentSceneId = 0;
  int sceneSubMode = 0;
  bool isResumed = false;
  int jumpTargetId = 0;
  int jumpTargetSubId = 0;
  std::string titleMovieName;
  int sceneAfterMovie = 0;
  FieldMap shownTitleMovies;
  int presentListPage = 0;
  int presentListTab = 0;
  int hakoniwaRoom = 0;
  int isGachaFromScout = 0;
  float storyListScrollPercent = 0.0f;
  float menuListScrollPercent = 0.0f;
  float cardListScrollPercent = 0.0f;

  // Story selection.
  int storyKind = 0;
  int mainStoryId = 0;
  int mainStageId = 0;
  int personalStoryId = 0;
  int personalStageId = 0;
  int eventStoryEventId = 0;
  int eventStageId = 0;
  int sideStorySubId = 0;
  int sideStoryId = 0;
  int sideStageId = 0;
  int storyLineIndex = 0;
  int memorialStoryId = 0;
  int memorialStoryVariant = 0;
  int memorialStoryLineIndex = 0;
  FieldMapList memorialStoryList;
  int debugStoryMode = 0;

  // Live set-up.
  int selectedMusicId = 0;
  int selectedDifficulty = 0;
  int preferredDifficulty = 0;
  int selectedMusicType = 0;
  int pvpSelectedMusicId = 0;
  FieldMap selectedGuest;
  int selectedMainPartyId = 0;
  int liveType = 0;
  FieldMapList activeDailyEvents;
  int eventListId = 0;
  int eventType = 0;
  int eventId = 0;
  // The event list row of the event top opened last: the song select keeps that event
  // while it runs, so the top's lives count for it rather than for the first open event.
  int openedEventListId = 0;
  int pvpRoomType = 0;
  float staminaKeisu = 0.0f;
  float itemKeisu = 0.0f;
  bool isFixedStaminaKeisu = false;
  bool isFixedItemKeisu = false;
  float fixedKeisu = 0.0f;
  int pendingStaminaCost = 0;
  bool isCheckPlay = false;
  int checkPlayReturnMusicId = 0;
  int checkPlayReturnDifficulty = 0;
  bool isMusicSelectSetUp = false;
  bool isFirstMusicSelect = false;
  FieldMap rankingRequest;
  int guestListUseCount = 0;
  int multiSearchUseCount = 0;
  int audioLatencyMsec = 0;
  int slideLaneTimer = 0;
  float batteryLevel = 0.0f;
  int musicFilterGirl = 0;
  bool musicFilterAllOff = false;
  bool musicFilterCuteOff = false;
  bool musicFilterCoolOff = false;
  bool musicFilterFineOff = false;
  bool musicFilterEasyOff = false;
  bool musicFilterNormalOff = false;
  bool musicFilterHardOff = false;
  bool musicFilterExpertOff = false;
  bool musicFilterMotherOff = false;

  // Live results.
  FieldMap liveResult;
  VariantList liveDropItemIds;
  VariantList liveDropCharaIds;
  VariantList liveDropCharaIsNew;
  FieldMapList liveMissionRewards;
  FieldMapList pvpResults;
  FieldMapList pvpRoomMembers;
  FieldMapList pvpLiveInfo;
  std::string pvpRoomId;
  std::string pvpRoomNumber;
  std::string pvpRoomName;

  // Draws.
  FieldMapList gachaList;
  int selectedGachaId = 0;
  int selectedGachaIndex = 0;
  int gachaDrawType = 0;
  FieldMap selectedGachaTicket;
  FieldMapList gachaResults;
  // The last draw or scout was refused by the store (a full disk): nothing of it was kept.
  bool isDrawNotStored = false;
  FieldMapList gachaBonusItems;
  FieldMap gachaStampInfo;
  FieldMap scratchChance;

  // Cards, parties and lessons.
  int partyEditPosition = 0;
  int partyEditCharaId = 0;
  int charaListMode = 0;
  FieldMap levelUpEventTarget;
  int lessonBaseCharaId = 0;
  int lessonMaterialExp = 0;
  int lessonMaterialCount = 0;
  int lessonCoinCost = 0;
  std::vector<int> lessonMaterialCharaIds;
  std::vector<int> evolveConsumedItemIds;
  FieldMap growthCharaBefore;
  FieldMap growthCharaAfter;
  FieldMapList joinUserCharaList;
  int charaListSortOrder = 0;

  // Home-screen notices.
  FieldMap loginBonusResult;
  FieldMap loginEventInfo;
  FieldMap personalStoryDayOpen;
  FieldMap eventStoryDayOpen;
  bool needFriendSummary = false;
  // The friend summary last received from the server (USER_ID, FRIEND_ID, STATUS a row).
  FieldMapList friendSummary;

  // Settings mirrors (loaded by initialize from the settings key of the same name unless noted).
  int livePlayMode = 0;
  bool isSkillEffectDisable = false;
  bool isSkillEffectLight = false;
  bool isLiveEffectDisable = false;
  int userLiveNodeSpeed = 0;
  float userLiveNodeSpeedEasy = 0.0f;
  float userLiveNodeSpeedNormal = 0.0f;
  float userLiveNodeSpeedHard = 0.0f;
  float userLiveNodeSpeedExpert = 0.0f;
  float userLiveNodeSpeedMother = 0.0f;
  int userLiveIconDesign = 0;
  bool isLiveSeDisable = false;
  int userLiveTiming = 0;
  float userVolumeGameBgm = 0.0f;
  float userVolumeGameSe = 0.0f;
  float userVolumeGameVoice = 0.0f;
  float userVolumeBgm = 0.0f;
  float userVolumeSe = 0.0f;
  float userVolumeVoice = 0.0f;
  bool isLocalNotificationDisable = false;
  int storyMessageSpeed = 0;
  bool isBadgeChangeDisable = false;
  int albumSortType = 0;
  int albumSortOrder = 0;
  int albumFilterCharaId = 0;
  bool albumFilterCuteOff = false;
  bool albumFilterCoolOff = false;
  bool albumFilterFineOff = false;
  bool albumFilterRare1Off = false;
  bool albumFilterRare2Off = false;
  bool albumFilterRare3Off = false;
  bool albumFilterRare4Off = false;
  int charaListSortType = 0;
  int charaListFilterCharaId = 0;
  bool charaListFilterCuteOff = false;
  bool charaListFilterCoolOff = false;
  bool charaListFilterFineOff = false;
  bool charaListFilterRare1Off = false;
  bool charaListFilterRare2Off = false;
  bool charaListFilterRare3Off = false;
  bool charaListFilterRare4Off = false;
  bool charaListFilterBeforeEvolveOff = false;
  bool charaListFilterAfterEvolveOff = false;
  bool charaListFilterAfterAwakeOff = false;
  int evolveFilterType = 0;
  // Keys "FIXED_SCORE_EVENT_USE_STAMINA_KEISU" ... "FIXED_LEVELUP_EVENT_USE_ITEM_KEISU".
  int fixedScoreEventUseStaminaKeisu = 0;
  int fixedScoreEventUseItemKeisu = 0;
  int fixedTeamScoreEventUseStaminaKeisu = 0;
  int fixedTeamScoreEventUseItemKeisu = 0;
  int fixedPointExchangeEventUseItemKeisu = 0;
  int fixedLevelupEventUseItemKeisu = 0;
  // The six fixed multipliers again from the settings store.
  void loadFixedKeisu();

  // Switches from the server information.
  int continueCode = 0;
  int imobile1 = 0;
  int imobile2 = 0;
  int inputCode = 0;
  int friendInvite = 0;
  int friendGetTime = 0;
  int bestFriendGetTime = 0;
  int useSsl = 0;
  int storeReviewPop = 0;
  float pvpRequestSpanRoom = 0.0f;
  float pvpRequestSpanLive = 0.0f;
  float memAlertThreshold = 0.0f;
  int adSwitch = 0;

  // Tutorial, transfer and resources.
  bool isTutorialEnd = false;
  int tutorialPhase = 0;
  int tutorialStep = 0;
  int continueCodeOrgDevice = 0;
  int continueCodeStart = 0;
  int continueCodeTargetDevice = 0;
  int continueCodeDone = 0;
  int resourceZipCount = 0;
  bool isResourceRemoved = false;

  // Screen, sound and debug.
  int isWideScreen = 0;
  int meterSeId = 0;
  bool isDebugMode = false;
  int titleDebugCount = 0;

  // ---- Database access (access.cpp) ----
  std::string getDatabasePath() const;
  // Opens a new connection (file created when missing); the caller closes it in every case.
  int sqliteOpen(sqlite3** db);
  bool sqliteExists();
  // False when the file is there but cannot be opened or read as this game's database
  // (random bytes, a cut file, another program's); no file, or an empty one, is readable.
  bool sqliteIsReadable();
  // No file, or one with nothing in it.
  bool sqliteIsEmpty();
  // Whether the store holds a player: the player's table with its row. A store that cannot
  // be asked now for a reason that says nothing of its content (a lock) is taken to hold one.
  bool sqliteHoldsPlayer();
  // Moves an unreadable file aside under a name with the time (its journal with it): the
  // name it is kept under (its own when it could not be moved).
  std::string keepBrokenSqliteFile();
  // 0 when the file was removed, -1 otherwise.
  int deleteSqliteFile();
  void deleteTable(const std::string& table);
  bool alterTable(const std::string& table, const std::string& column, const std::string& afterColumn,
                  const std::string& value);
  bool isColmunExists(const std::string& table, const std::string& column);
  int lastInsertId(const std::string& table);
  int getSchemeVersion();
  // Runs writes as one change of the store: all of it is kept or none of it. When not kept
  // (a write or the commit refused, a full disk) the status mirror is read back from the
  // store and false is returned, so that nothing shows what the store lacks. Inside another
  // change it is a part of that one.
  bool inOneChange(const char* what, const std::function<void()>& writes);

  // ---- Schema (schema.cpp) ----
  bool sqliteCreateTable(int now);
  bool sqliteCreateTable2(int now);
  bool sqliteCreateTable3(int now);
  bool sqliteCreateTable4(int now);
  bool sqliteCreateTable5(int now);
  bool sqliteCreateTable6(int now);
  bool sqliteCreateTable7(int now);
  bool sqliteCreateTable8(int now);
  bool sqliteCreateTable9(int now);
  bool sqliteCreateTable10(int now);
  bool sqliteCreateTable11(int now);
  bool sqliteCreateTable12(int now);
  bool sqliteCreateTable13(int now);
  bool sqliteCreateTable14(int now);
  bool sqliteCreateTable15(int now);
  bool sqliteCreateTable16(int now);
  bool sqliteCreateTable17(int now);
  bool sqliteCreateTable18(int now);
  bool sqliteCreateTable19(int now);
  bool sqliteCreateTable20(int now);
  bool sqliteCreateTable21(int now);
  bool sqliteCreateTable22(int now);
  bool sqliteCreateTable23(int now);
  bool sqliteCreateTable24(int now);
  bool sqliteCreateTable25(int now);
  bool sqliteCreateTable26(int now);
  bool sqliteCreateTable27(int now);
  bool sqliteCreateTable28(int now);
  // The scout history.
  bool sqliteCreateTable29(int now);
  FieldMapList userProgress_get();
  void userProgress_update(const FieldMap& row);
  FieldMapList userFriend_get();
  void userFriend_update(const FieldMap& row);

  // ---- Schema steps and repairs (migration.cpp) ----
  // The title flow's preparation: a new database when newDatabase, then every schema step and
  // repair whose settings flag is not set. A step that fails is logged, left unflagged and
  // rolled back, so it runs again at the next start. Returns the steps that failed.
  std::vector<int> prepareDatabase(bool newDatabase);
  // The base tables, every schema step and the repairs a new database needs, in one
  // transaction; the settings flags to store once it is committed (none when it was not).
  std::vector<std::string> createNewDatabase(int now);
  // Marks every one-time repair done, for a store this game kept whose settings were lost:
  // the repairs change cards, counts and stories and must not run on it a second time.
  void markRepairsDone();
  // Runs schema step n (2 to 29) in one transaction; true when it completed.
  bool runSchemaStep(int step, int now);
  bool checkCardData1();
  bool checkCardData2();
  bool checkCardData3();
  bool checkCardData4();
  bool checkCardData5();
  void userAlbumToAlbum2();
  bool migrateStoryData(bool newDatabase);
  bool resetStoryData1();
  bool resetStoryData2();
  void checkStoryProgress();
  void userMainStoryProgressBak_insert(const FieldMap& row);
  void userMainStoryStatusBak_insert(const FieldMap& row);
  FieldMap userMainStoryProgressBak_get();
  FieldMapList userMainStoryStatusBak_get();
  FieldMapList userAlbumOld_get();
  FieldMap userMainStoryProgress_get_old();

  // ---- Dump and restore (dump.cpp) ----
  // {"db":{table:[rows]}}, integer keys bare, every other value a percent-encoded string.
  std::string sqliteGetAllData();
  static std::string percentEnc(const std::string& text);
  static std::string percentDec(const std::string& text);
  int sqliteDeleteAllData();
  // Replaces one table's rows with rowsJson (a JSON array of row objects), in one transaction.
  bool sqliteInsertData(const char* table, const std::string& rowsJson);
  // Replaces the whole database with a dump, all or nothing: every table of our schema is
  // emptied and refilled in one transaction; any bad table, row or value rolls it all back.
  bool sqliteRestoreAllData(const std::string& dumpText);
  bool sendBackupCheck();

  // ---- User status, rank and experience (status.cpp) ----
  FieldMap userInfo_get();
  void userInfo_update(const FieldMap& row);
  void setUserStatus();
  void setUserRankData();
  void updateUserStatus();
  bool addUserExp(int exp);
  int getMaxLvNeedExp(const FieldMap& card, const FieldMap& cardMaster);
  void consumeCandy(int n);
  void consumePurchasedCandy(int n);
  void candyToFreeCandyForPurchase();

  // ---- Items and grants (items.cpp) ----
  void addItemByType(int type, int id, int num, int time);
  void addItemByType(int type, int id, int num);
  void addItem(int id, int num);
  void addSubItem(int id, int n);
  void addScoreEventItem(int id, int n);
  void addPlateItem(int id, int n);
  void consumeSubItem(int id, int n);
  void consumeScoreEventItem(int id, int n);
  void consumePlateItem(int id, int n);
  void addTimeLimitItem(int id, int n, int timeLimit);
  // How many more of the item the player can hold; kNoItemCap when nothing limits it.
  static constexpr int kNoItemCap = 2147483647;
  int roomForItemByType(int type, int id);
  bool canConsumeItemByType(int type, int id, int n);
  bool canConsumeItem(int id, int n);
  bool canConsumeSubItem(int id, int n);
  bool canConsumeScoreEventItem(int id, int n);
  bool canConsumeTimeLimitItem(int id, int n);
  int getCurrentItemCountByType(int type, int id);
  std::string getItemNameByType(int type, int id);
  std::string getTimeLimitItemTimeLimit(int from, int id);
  FieldMap userItem_get(int id);
  FieldMapList userItem_get();
  void userItem_update(const FieldMap& row);
  FieldMap userScoreEventItem_get(int id);
  FieldMapList userScoreEventItem_get();
  void userScoreEventItem_update(const FieldMap& row);
  FieldMap userPlateItem_get(int id);
  FieldMapList userPlateItem_get();
  void userPlateItem_update(const FieldMap& row);
  FieldMapList userTimeLimitItem_get(int id);
  void userTimeLimitItem_insert(const FieldMap& row);
  void userTimeLimitItem_update(const FieldMap& row);

  // ---- Presents (presents.cpp) ----
  void userPresent_insert(const FieldMap& row);
  void userPresent_update(const FieldMap& row);
  FieldMapList userPresent_get();
  FieldMapList userPresent_get(int itemType, int itemId);
  FieldMapList userPresent_get_non_status(int itemType, int itemId);
  FieldMapList userPresent_get_received();
  FieldMapList userPresent_get(const std::string& event, const std::string& eventId);
  void userPresent_deleteAllReceived();
  int getUrTicketMiniCount();
  // What one receipt did: granted all (the row is received), a part (the item reached its
  // cap: the rest waits in the box under the same row), nothing at the cap (the row waits),
  // nothing because the stored row is no longer waiting, whatever the copy says, or nothing
  // because the store refused the change (the row waits, nothing was granted).
  enum class PresentReceipt { kWhole, kPart, kAtCap, kNotWaiting, kNotStored };
  PresentReceipt receivePresent(const FieldMap& present);

  // ---- Purchases and the premium shop (purchases.cpp) ----
  void userPurchase_insert(const FieldMap& row);
  FieldMapList userPurchase_get();
  FieldMapList userPurchase_get(int campaignId, int subId);
  // The store purchase whose grant was stored last (log slot 7), so that a purchase the store
  // delivers again after its grant was stored is not granted twice. Set it in the grant's
  // own transaction.
  bool isStorePurchaseGranted(const std::string& purchaseId);
  void setStorePurchaseGranted(const std::string& purchaseId);
  void userPremiumShopData_insert(const FieldMap& row);
  void userPremiumShopData_update(const FieldMap& row);
  FieldMap userPremiumShopData_get(int id);
  FieldMapList userPremiumShopData_get();
  FieldMapList getOpenPremiumShopData();
  FieldMapList getOpenPremiumShopDataByType(int type);
  FieldMap getLimitBreakRoulette();

  // ---- Profile, log data and prompts (profile.cpp) ----
  void userProfileData_init();
  FieldMap userProfileData_get();
  void userProfileData_update(const FieldMap& row);
  void userLogData_insert(const FieldMap& row);
  void userLogData_update(const FieldMap& row);
  FieldMap userLogData_get(int id);
  void patchHistory_insert(const FieldMap& row);
  FieldMapList patchHistory_get(int id);
  bool canEditName();
  bool toShowStoreReviewPop();
  void setReviewSuspend();
  void setReviewNeverShow();
  // The review's present with the mark that the prompt is never shown again, in one change;
  // false when the store refused it (the prompt stays due).
  bool receiveReviewPresent(const FieldMap& present);
  bool toShowTitleMovie(int nextScene);
  bool isBeginerItemDrop();

  // ---- Cards and album (cards.cpp) ----
  void userChara_update(const FieldMap& card, bool checkAlbum);
  FieldMap userChara_get(int id);
  FieldMapList userChara_get();
  FieldMapList userChara_getByGirlId(int girlNo);
  FieldMapList userChara_get_all();
  FieldMapList userCharaCardSummary_get();
  void userChara_delete(const std::vector<int>& ids, int unused = 0);
  void userChara_delete_by_status();
  bool userChara_isNew(int charaId);
  void userAlbum_update(const FieldMap& row);
  FieldMap userAlbum_get(int charaId);
  FieldMapList userAlbum_get();
  void userAlbum_delete(const std::vector<int>& charaIds);
  void userAlbumCheckAndUpdate(const FieldMap& card);
  void setJoinUserCharaData();
  void setJoinUserCharaDataByGirlId(int girlNo);
  bool isMemberOver();
  void checkCardLimitOver();
  void calcLvUp(FieldMap& card, const FieldMap& cardMaster, int exp);
  // A new list ordered by the integer value of key; equal values keep their input order.
  static FieldMapList sortData(const FieldMapList& rows, const std::string& key, bool ascending);
  // The same, the rows moved into their order rather than copied.
  static FieldMapList sortData(FieldMapList&& rows, const std::string& key, bool ascending);
  static FieldMapList customSortData(const FieldMapList& guests, int musicType);
  void setTopCharas();

  // ---- Parties and party strength (parties.cpp) ----
  void userParty_update(const FieldMap& party);
  FieldMap userParty_get(int id);
  FieldMapList userParty_get();
  FieldMap getLeaderCharaInfo();
  bool addPartyDataToEight();
  std::vector<int> changeLovePointArray(int points, int members);
  FieldMap getPartyInfo(int partyId, int bonusType, float bonus, int leaderSkillId, int leaderSkillSubId,
                        int guestSkillId, int guestSkillSubId, const FieldMap& guest, int musicId);

  // ---- Music records and play counts (music.cpp) ----
  void userMusic_insert(const FieldMap& record);
  void userMusic_update(const FieldMap& record);
  void userMusic_insert_by_type(const FieldMap& record, int type);
  void userMusic_update_by_type(const FieldMap& record, int type);
  void userMusic_delete_by_type(int type);
  FieldMap userMusic_get(int musicId, int difficulty);
  FieldMap userMusic_get_by_type(int musicId, int difficulty, int type);
  FieldMapList userMusic_get();
  FieldMapList userMusic_get(int difficulty);
  FieldMapList userMusic_get_by_musicid(int musicId);
  FieldMapList userMusic_get_by_type(int type);
  FieldMapList userMusic_getOpened();
  FieldMapList userMusicPlaySummary_get();
  void setMusicPlayCount(int musicId, int difficulty, int count);
  void addClearCount(int musicId, int difficulty, int count);
  void setCombo(int musicId, int difficulty, int combo);
  void checkFullComboCountByMaxCombo();
  bool checkFullComboCountByMaxCombo2();
  bool isMusicFilterSeted() const;

  // ---- Missions (missions.cpp) ----
  void userMissionHistory_insert(const FieldMap& row);
  void userMissionHistory_update(const FieldMap& row);
  void userMissionHistory_delete(int type, int eventId);
  FieldMap userMissionHistory_get(int type, int eventId, int missionId);
  FieldMapList userMissionHistory_get();
  // A cleared mission's reward ("ITEM_TYPE", "ITEM_ID", "ITEM_NUM") with its history's
  // STATUS 3, and the day's completion bonus when given, in one change, once; false only
  // when the store refused it.
  bool receiveMissionReward(int type, int eventId, int missionId, const FieldMap& reward, const FieldMap& bonus = {});
  FieldMap userMissionSubInfo_get();
  void userMissionSubInfo_update(const FieldMap& row);
  void userPanelMissionHistory_insert(const FieldMap& row);
  void userPanelMissionHistory_update(const FieldMap& row);
  FieldMap userPanelMissionHistory_get(int panelMissionId, int missionId);
  void weeklyMissonLoginCheck();
  void eventMissonLoginCheck();

  // ---- Main story progress (story.cpp) ----
  FieldMap userMainStoryProgress_get();
  void userMainStoryProgress_update(const FieldMap& row);
  void userMainStoryStatus_insert(const FieldMap& row);
  void userMainStoryStatus_update(const FieldMap& row);
  void userMainStoryStatus_delete(const FieldMap& row);
  FieldMap userMainStoryStatus_get(int storyId, int stageId);
  FieldMap userMainStoryStatus_get_unread();
  FieldMapList userMainStoryStatus_get();
  FieldMapList userMainStoryStatus_getgrouping();
  FieldMapList userMainStoryStatus_getmulti(int storyId, int stageId);
  bool toReceiveStoryPresent(int storyId, int stageId);
  FieldMapList userPersonalStoryStatus_get();

  // ---- Friends, guests and invitations (friends.cpp) ----
  void userBestFriend_insert(const FieldMap& row);
  void userBestFriend_delete(const std::string& friendId);
  FieldMapList userBestFriend_get();
  void userGuestHistory_insert(const FieldMap& row);
  void userGuestHistory_delete();
  FieldMapList userGuestHistory_get();
  void userFriendInvite_insert(const FieldMap& row);
  FieldMapList userFriendInvite_get(int eventId);
  FieldMap userFriendInvite_get_friend(const std::string& friendId);
  void friendInviteCheck();

  // ---- Score, team-score and PvP event histories (event_histories.cpp); a reader creates
  // the row of an event never touched, every counter 0 ----
  void userScoreEventHistory_insert(const FieldMap& row);
  void userScoreEventHistory_update(const FieldMap& row);
  FieldMap userScoreEventHistory_get(int eventId);
  void userTeamScoreEventHistory_insert(const FieldMap& row);
  void userTeamScoreEventHistory_update(const FieldMap& row);
  FieldMap userTeamScoreEventHistory_get(int eventId);
  void userPvpEventHistory_insert(const FieldMap& row);
  void userPvpEventHistory_update(const FieldMap& row);
  FieldMap userPvpEventHistory_get(int eventId);

  // ---- Daily login (login.cpp) ----
  // After the settings began anew: the tutorial is over when the player's store has counted a
  // login day (the tutorial's end counts the first), its repairs were made, and the tokens are
  // fetched again.
  void restoreSettingsFromStore();
  // Counts the local day's login once: bonuses to the present box, the daily resets. Also
  // ends the tutorial when it has reached its last phase.
  FieldMap loginCheck();

  // ---- Login events (login_events.cpp) ----
  FieldMap getOpenLoginEvent(int afterId);
  FieldMap loginEventCheck(int afterId);
  FieldMap userLoginEvent_get(int id);
  void userLoginEvent_insert(const FieldMap& row);
  void userLoginEvent_update(const FieldMap& row);

  // ---- Login pass (login_pass.cpp) ----
  int getLoginPurchaseStatus();
  int getLoginPurchaseContinueDay();
  int getLoginPurchaseNotificationStatus();
  void presentLoginPurchase(const std::string& productId);
  void checkLoginPurchaseBonus();
  void doLoginPurchase(const std::string& productId);
  void loginPurchaseCheck();

  // ---- The ordinary draw (draws.cpp). The checks answer the confirmation or shortage popup
  // for the scene to show (empty: a payment without one). A draw that cannot be stored whole,
  // or whose table has nothing to draw, charges nothing and answers an empty row. ----
  FieldMap canGachaCheck();
  FieldMap canGachaCheck2(int itemType, int itemId, int price, const std::string& name);
  FieldMap doGacha(int gachaId);
  bool canDailyPurchasedGacha();
  int getFriendGachaCanCount(int price);

  // ---- Step-up, scratch and stamp gachas (gacha_steps.cpp). A draw that cannot be stored
  // whole, or whose table has nothing to draw, keeps nothing and answers an empty row. ----
  FieldMap doStepUpGacha(const FieldMap& gacha);
  // The seven bonus keys of getGachaResultWithBonus, all 0.
  static FieldMap gachaBonus();
  FieldMap getGachaResultWithBonus(const std::string& sheet, const FieldMap& bonus);
  FieldMap userScratchGachaHistory_get(int gachaId);
  FieldMap userScratchGachaHistory_new_card(int gachaId, int cardNo);
  FieldMapList userScratchGachaHistory_get_by_gachaid(int gachaId);
  void userScratchGachaHistory_insert(const FieldMap& row);
  void userScratchGachaHistory_update(const FieldMap& row);
  FieldMapList userStampGachaHistory_get();
  FieldMap userStampGachaHistory_get(int gachaId);
  void userStampGachaHistory_insert(const FieldMap& row);
  void userStampGachaHistory_update(const FieldMap& row);
  // What a draw of a scratch or stamp gacha adds to its card; the full-card draw's reset.
  void addScratchesOfDraw(int gachaId);
  void addStampsOfDraw(int gachaId);
  void resetStampCard(int gachaId);

  // ---- Scouts (scouts.cpp) ----
  // With receivedHistory, that history row is marked received (STATUS 99, RESULT) in the
  // draw's own transaction.
  FieldMap doScout(int scoutId, FieldMap* receivedHistory = nullptr);
  FieldMap getScoutResult(const std::string& tableName);
  void userScoutHistory_update(const FieldMap& row);
  FieldMap userScoutHistory_get_by_id(int id);
  FieldMapList userScoutHistoryOpening_get();

  // ---- Draw and scout history rows (gacha.cpp) ----
  FieldMapList userGacha_get();
  FieldMapList userGacha_get(int gachaId);
  void userGacha_insert(const FieldMap& row);
  FieldMapList userGachaSummary_get();
  FieldMapList userScoutHistory_get();

  // ---- Dorm schedule (dorm.cpp) ----
  void userHakoniwa_insert(const FieldMap& row);
  void userHakoniwa_update(const FieldMap& row);
  // The schedule's frame; created with both times 0 when missing.
  FieldMap userHakoniwa_get();
  // True while now lies in the stored schedule's ten minutes.
  bool isSetHakoniwaSchedule();
  // Places the girls of the timetable slot in force now and hands out their due comments.
  void setHakoniwaSchedule();
  FieldMapList userHakoniwaDetail_get();
  void userHakoniwaDetail_update(const FieldMap& row);
  void userHakoniwaComment_insert(const FieldMap& row);
  void userHakoniwaComment_update(const FieldMap& row);
  FieldMapList userHakoniwaComment_get();

  // ---- Personal, event and side stories (story_kinds.cpp); a stage without a row reads as
  // "STATUS" -1 ----
  FieldMap userPersonalStoryProgress_get(int storyId);
  FieldMap userPersonalStoryStatus_get(int storyId, int stageId);
  FieldMapList userPersonalStoryStatus_get_opend(int storyId);
  void userPersonalStoryStatus_insert(const FieldMap& row);
  void userPersonalStoryStatus_update(const FieldMap& row);
  FieldMap userPersonalProfileProgress_get(int girlId, int frameId);
  void userPersonalProfileProgress_insert(const FieldMap& row);
  void userPersonalProfileProgress_update(const FieldMap& row);
  // The day counters of the day-open campaigns; a missing one is created with day 0.
  FieldMap userPersonalStoryLogin_get(int id);
  void userPersonalStoryLogin_insert(const FieldMap& row);
  void userPersonalStoryLogin_update(const FieldMap& row);
  FieldMap userEventStoryLogin_get(int id);
  void userEventStoryLogin_insert(const FieldMap& row);
  void userEventStoryLogin_update(const FieldMap& row);
  FieldMap userEventStoryStatus_get(int eventId, int stageId);
  FieldMapList userEventStoryStatus_get();
  void userEventStoryStatus_insert(const FieldMap& row);
  void userEventStoryStatus_update(const FieldMap& row);
  FieldMap userSideStoryProgress_get(int subId, int storyId);
  FieldMapList userSideStoryStatus_get(int subId, int storyId);
  FieldMap userSideStoryStatus_get(int subId, int storyId, int stageId);
  void userSideStoryStatus_insert(const FieldMap& row);
  void userSideStoryStatus_update(const FieldMap& row);
  bool toReceivePersonalStoryPresent(int storyId, int stageId);
  bool toReceiveEventStoryPresent(int eventId, int stageId);
  bool toReceiveSideStoryPresent(int subId, int storyId, int stageId);
  void personalStoryLoginCheck();
  void eventStoryOpenCheck();
  FieldMap getEventStageStatus(const FieldMap& stageMaster, int eventId, int stageId);

  // ---- Exchanges and rewards with their marks, each in one change (exchanges.cpp); item
  // triples are rows with "ITEM_TYPE", "ITEM_ID" and "ITEM_NUM". False when the store refused
  // the change: nothing of it was kept. ----
  using MarkWriter = void (DataUser::*)(const FieldMap&);
  // A present (none when empty) and the row that says it was given, written by writeMark.
  bool presentWithMark(const FieldMap& present, const FieldMap& mark, MarkWriter writeMark);
  // The item paid and the item got, with a row marking the exchange when writeMark is given.
  bool exchangeItem(const FieldMap& paid, const FieldMap& got, const FieldMap& mark = {}, MarkWriter writeMark = nullptr);
  bool recoverStamina(const FieldMap& paid, int stamina);
  // The member limit raised by step; limits holds it before and after.
  bool raiseCardLimit(const FieldMap& paid, int step, std::pair<int, int>& limits);

  // ---- Memorial stories (memorial.cpp); safe on the memorial worker thread: each call has
  // its own connection and touches no in-memory field ----
  FieldMapList userMemorialStory_get();
  FieldMap userMemorialStory_get(int storyId, int charaId);
  void userMemorialStory_insert(const FieldMap& row);
  void userMemorialStory_update(const FieldMap& row);
  void checkAndUpdateUserMemorialStoryStatus(int cardId);
  // On the main thread only: they read or write memorialStoryList.
  FieldMap getMemorialStoryDataWithCardId(int cardId);
  void setMemorialStoryData();
  bool canBuyMemorialStory();
  void setMemorialStoryBuy();
  // The chapter opened (the row with its new status), the month's purchase and its price
  // (an item triple spent), in one change; false when the store refused it.
  bool buyMemorialStory(const FieldMap& opened, int priceType, int priceId, int price);
  // The chapter's reward with its row marked read, in one change; false when refused.
  bool receiveMemorialStoryReward(const FieldMap& read, int itemType, int itemId, int itemNum);

  // ---- Event rewards by points (event_rewards.cpp) ----
  void addScoreEventItemReward(int eventId, int oldPoints, int newPoints);
  void addTeamScoreEventItemReward(int eventId, int oldPoints, int newPoints);
  void addLevelUpEventItemReward(int eventId, int oldPoints, int newPoints);
  void addPvpEventItemReward(int eventId, int oldPoints, int newPoints);

  // ---- Exchange and level-up counts and the level-up target (event_histories.cpp), final
  // event rewards (event_rewards.cpp), participation checks and past rankings (event_checks.cpp) ----
  FieldMap userExchangeEventHistory_get(int eventId, int subId);
  void userExchangeEventHistory_insert(const FieldMap& row);
  void userExchangeEventHistory_update(const FieldMap& row);
  FieldMap userLevelUpEventHistory_get(int eventId, int subId);
  void userLevelUpEventHistory_insert(const FieldMap& row);
  void userLevelUpEventHistory_update(const FieldMap& row);
  FieldMap userLevelUpEventData_get(int eventId, int subId);
  void userLevelUpEventData_insert(const FieldMap& row);
  void userLevelUpEventData_update(const FieldMap& row);
  // The rank-mode kinds grant the first bracket reaching the rank; kind 0 of a score event
  // grants every community line the total reached.
  void addScoreEventReward(int eventId, int kind, int value);
  void addTeamScoreEventReward(int eventId, int teamRank, int kind, int rank);
  void addPvpEventReward(int eventId, int kind, int rank);
  // The open event's (eventId) final rewards of the ranks above 0, with its history row,
  // already marked settled, in one change; false when the stored row was settled already or
  // the store refused the change.
  bool settleScoreEventRewards(const FieldMap& history, int allPoints, int pointRank, int highScoreRank);
  bool settleTeamScoreEventRewards(const FieldMap& history, int teamRank, int allPointRank, int pointRank,
                                   int highScoreRank);
  bool settlePvpEventRewards(const FieldMap& history, int pointRank);
  FieldMap scoreEventLoginCheck(int eventId);
  FieldMap teamScoreEventLoginCheck(int eventId);
  FieldMapList getPastRankingData();

 private:
  DataUser();
  // A drawn card row stored as a new card; the row gains "IS_NEW", "USER_CHARA_ID", "RARE".
  FieldMap storeDrawnCard(FieldMap row, bool checkAlbum);
  void endTutorialAtLogin();
  void runDailyResets();
  FieldMap processLoginDay(FieldMap info, int64_t now, int64_t midnight);
  PresentReceipt receiveStoredPresent(const std::string& id, const FieldMap& copy);
  FieldMap stampLoginEvent(const FieldMap& event, FieldMap answer);
  void creditInvite(const std::string& friendId, const FieldMap& reward, const std::string& nowText);
  DataUser(const DataUser&) = delete;
  DataUser& operator=(const DataUser&) = delete;

  static DataUser* mDataUser;
  // The tutorial ended and its first login day is not stored yet.
  bool firstLoginDayDue_ = false;
};
