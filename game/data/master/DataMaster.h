// DataMaster: the read-only store of the game's master tables. A table file is found under
// the downloaded "resource/json/" first, then among the packaged "json/" files; its key is
// unwrapped with the server's public key, the table decrypted, parsed and cached by file
// name. A getter of a whole table hands out the shared table itself, read-only; it stays
// valid until the same thread asks for the same table again (the rows may be newer then).
// A getter of rows hands out copies of those rows only.
//
// Thread safety: any thread may call any getter; the cache is shared under a lock and the
// tables in it never change once made. Nothing here throws.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Variant.h"
#include "data/master/MasterUserRows.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

class DataMaster : public engine::Ref {
 public:
  // Created on the first call and kept for the life of the process.
  static DataMaster* getInstance();
  ~DataMaster() override;

  // ---- Store (store.cpp) ----
  // The whole table of a master file; empty when it exists nowhere or cannot be read.
  const FieldMapList& getJson_v2(const std::string& fileName);
  // A JSON array as rows; skipFirst drops element 0 (the header of master files).
  static FieldMapList parseJsonString(const std::string& text, bool skipFirst);
  // A plain (unencrypted) JSON file, packaged or absolute, every element a row; not cached.
  FieldMapList getLocalJson(const std::string& path);
  // Loads a table into the cache unless it is there, handing out no copy; the number of
  // its rows (0 when it exists nowhere or cannot be read).
  size_t preload(const std::string& fileName);
  // The same for several tables, read on a few threads and cached in the order given, as
  // one preload after another would; the number of their rows.
  size_t preload(const std::vector<std::string>& fileNames);
  // Forgets every cached table, every missing-file mark and every refusal. A table is then read again,
  // unless its files are provably the very ones read before: those rows are taken back.
  void clearCache();
  // Whether a downloaded table was refused (its files spoiled, or the downloaded server key)
  // since the last call or clear: the downloads are then to be fetched again.
  bool takeSpoiledDownloads();
  // Tests and tools: puts a JSON array (header element first) into the cache as if loaded.
  // Returns false, caching nothing, when the text is not a JSON array.
  bool primeTable(const std::string& fileName, const std::string& jsonArrayText);
  // The player's side of the getters that combine master and user rows.
  void setUserRows(std::shared_ptr<MasterUserRows> rows);

  // ---- Icons and reward images (icons.cpp) ----
  std::string getRewadIconFile(int type, int id);
  std::string getRewadIconFile(int id);
  // "itemFileName", "scale", "isFileExits".
  FieldMap getIconImagePath(int type, int id, float size, const std::string& fileName = "");
  // New sprites: the reward icon at a width (-1 keeps a card icon at 36 pixels), and the
  // item icon with the card frame as its child for cards.
  engine::Sprite* getRewadIconSprite(int type, int id, float size);
  engine::Sprite* getIconSprite(int type, int id, float size, const std::string& fileName = "");

  // ---- Characters, cards, rarity, levels and skills (cards.cpp) ----
  const FieldMapList& getCharaData();
  FieldMap getCharaData(int id);
  FieldMap getRandomCharaInTutorial();
  FieldMap getRandomCharaByRarePer(int percent);
  FieldMap getInitialCharaData(int charaId, int kind);
  FieldMap getInitialCharaData(int charaId, int status, int level, int skillLevel);
  const FieldMapList& getGirl();
  FieldMapList getPersonalChapterTitle();
  std::string getGirlName(int id);
  const FieldMapList& getUserRankData();
  FieldMap getUserRankData(int rank);
  FieldMap getRareData(int rare);
  int getMaxLevelByRareForMaster(int rare, int evolved);
  int getMaxLevelByRareForUser(const FieldMap& userCard);
  const FieldMapList& getLevel();
  int getNextExpByRare(int level, int rare);
  int getSaleByRare(int level, int rare);
  int getLessonCoinByRare(int level, int rare);
  const FieldMapList& getGiveExp();
  int getGiveExpByRare(int level, int rare);
  FieldMap getEvoItems(int pattern);
  FieldMap getLuckKeisu(int luck);
  FieldMap getCaptainSkill(int file, int skillId);
  int getCaptainSkillUp(int file, int skillId, int parameter, int type);
  FieldMap getSkill(int file, int id, int level);
  bool isGirlInGroup(int girlId, int groupId);
  const FieldMapList& getIgnoreLiveRewardCharas();
  FieldMap getCharaDropData(int id);
  FieldMapList getCharasByTableId(int tableId, const std::string& sheet);
  FieldMap getRareCharaByRarePer(int tableId, const std::string& sheet);
  static int getUpParam(int value, float percent);
  static float getLvUpKeisuByRare(int targetRare, int materialRare);
  static int getLvUpKeisuByItem(int targetRare, int itemKind);

  // ---- Items (items.cpp) ----
  const FieldMapList& getSubItemData();
  FieldMap getSubItemData(int id);
  FieldMapList getSubItemDataBySystemId(int system);
  FieldMap getRandomSubItemByRarePer(int percent);
  const FieldMapList& getSubItemDetails(int system);
  FieldMap getSubItemDetail(int system, int id);
  const FieldMapList& getMainItem();
  FieldMap getMainItem(int id);
  const FieldMapList& getTimeLimitItemData();
  FieldMap getTimeLimitItemData(int id);
  const FieldMapList& getTimeLimitItemDetails(int system);
  FieldMap getTimeLimitItemDetail(int system, int id);
  const FieldMapList& getPlate();
  FieldMap getPlateItemData(int id);
  FieldMapList getItemsByTableId(int tableId, const std::string& sheet);
  FieldMap getItemByTable(int row, int difficulty, const std::string& sheet);

  // ---- Songs and live tables (songs.cpp) ----
  FieldMapList getAllMusicTitle();
  FieldMap getMusicTitle(int id, int level);
  FieldMapList getMusicTitleCanSelect();
  FieldMap getMusicTitleByDUSetting(int id, int level);
  FieldMap getMusicTitleByDUSetting();
  const FieldMapList& getAllMusicTitleDaily();
  FieldMap getMusicTitleDaily(int id, int level);
  FieldMapList getMusicTitleDaily(int id);
  FieldMapList getMusicTitleDailyCanSelect();
  std::string getDailyMusicLeftTime(const FieldMap& dailySong);
  const FieldMapList& getMusicPvpAll();
  FieldMap getMusicTitlePvp(int id, int level);
  FieldMapList getMusicPvpAllDifficulty(int id);
  FieldMapList getMusicPvpByDifficulty(int level);
  FieldMap getMusic(int id);
  const FieldMapList& getLiveScoreData(int song, int difficulty);
  const FieldMapList& getLiveButtons();
  const FieldMapList& getJudgeData();
  const FieldMapList& getSwipeJudgeData();
  const FieldMapList& getJudgeDataPro();
  const FieldMapList& getSwipeJudgeDataPro();
  const FieldMapList& getComboData();
  const FieldMapList& getMusicKeisuData();
  int getMusicCoin(int row, int difficulty, int pvp);
  int getMusicFriendPoint(int isFriend);
  int getMusicItemNum(int row, int difficulty);
  int getMusicCharaNum(int row, int difficulty);
  int getMusicRarePer(int row, int difficulty);
  int getScoreEventItemNum(int rank, int id);
  int getScoreEventPointNum(int rank, int id);
  int getExchangeEventPointNum(int rank, int id);
  int getMusicShinmitsu(int combo);

  // ---- Gacha and scout tables (gacha.cpp) ----
  const FieldMapList& getGachaData();
  FieldMap getGachaData(int id);
  FieldMapList getGachaData(bool open);
  FieldMapList getEventGachaData();
  const FieldMapList& getGachaDetail(const std::string& sheet);
  FieldMap getGachaResult(int gachaId, int kind);
  FieldMap getGachaResultRareSet(int gachaId, int rare);
  FieldMap getGachaResultSrSet(int gachaId);
  FieldMapList getStepUpGachaDetail(int id);
  FieldMap getStepUpGachaCurrentStep(int id);
  FieldMap getScratchGachaMain(int id);
  FieldMapList getScratchGachaDetail(int id);
  FieldMap getScratchGachaCurrentStep(int id);
  const FieldMapList& getScratchGachaReward(const std::string& name);
  FieldMap getStampGachaMain(int id);
  const FieldMapList& getScoutMaster();
  FieldMap getScoutData(int id);
  bool canScoutOpen(int id);
  int getScoutShorteningJewel(double seconds);
  FieldMapList getOpeningScoutData();

  // ---- Shop, campaign, premium-shop and login-purchase tables (shop.cpp) ----
  const FieldMapList& getPurchaseList();
  FieldMap getPurchaseDetail(const std::string& productId);
  const FieldMapList& getCampaignBanner();
  FieldMap getCampaignBanner(int id);
  FieldMapList getCampaignDetail(int id);
  bool canPurchase(int campaignId, int subId);
  FieldMapList getCampaignDetailCanPurchaseonly(int id);
  FieldMapList getCampaignBannersForShop();
  FieldMap getCampaignBannerForTop();
  bool canSpecialCampaign();
  bool canPurchaseSpCampaign();
  const FieldMapList& getPremiumShopData();
  FieldMap getPremiumShopDataById(int id);
  FieldMapList getPremiumShopDataForShop();
  FieldMap getPremiumShopStatus(int id);
  const FieldMapList& getLoginPurchaseDetailData();
  FieldMap getLoginPurchaseDetailData(int id);
  FieldMap getLoginPurchaseDetailByProductID(const std::string& productId);
  FieldMap getLoginPurchaseBonus(int days);

  // ---- Live2D model settings and story presentation (presentation.cpp) ----
  // "moc", "textures" (9), "motions" (15), "emotions" (39), "pose", "physics".
  FieldMap getL2dSettings(const std::string& model);
  FieldMap getCommentSettings(const std::string& name);
  FieldMap getCommentSettings2(const std::string& modelName);
  const FieldMapList& getStoryEmotions();

  // ---- Events and their time windows (events.cpp) ----
  const FieldMapList& getEvents();
  FieldMap getEvent(int id);
  FieldMap getEvent(int type, int eventId);
  FieldMapList getOpenEvents();
  FieldMapList getOpenEvents(int type);
  FieldMapList getOpenEventsCompleteFinish();
  // "eventType", "eventStatus" and the texts of the board record.
  FieldMap getEventOpenData();
  FieldMapList getPastRankingMaster();

  // ---- Event kinds and their rewards (event_kinds.cpp) ----
  const FieldMapList& getScoreEvent();
  FieldMap getScoreEvent(int eventId);
  const FieldMapList& getScoreEventTitle();
  FieldMapList getScoreEventTitle(int eventId);
  FieldMapList getMusicTitleScoreEventCanSelect(int eventId);
  FieldMap getMusicTitleScoreEvent(int eventId, int id, int level);
  const FieldMapList& getScoreEventItemData();
  FieldMap getScoreEventItemData(int id);
  const FieldMapList& getExchangeEvent();
  FieldMap getExchangeEvent(int eventId);
  const FieldMapList& getTeamScoreEvent();
  FieldMap getTeamScoreEvent(int eventId);
  const FieldMapList& getTeamScoreEventTitle();
  FieldMapList getTeamScoreEventTitle(int eventId);
  FieldMapList getMusicTitleTeamScoreEventCanSelect(int eventId);
  FieldMap getMusicTitleTeamScoreEvent(int eventId, int id, int level);
  FieldMapList getTeamScoreEventTeam(int eventId);
  const FieldMapList& getLevelUpEvent();
  FieldMap getLevelUpEvent(int eventId);
  const FieldMapList& getPvpEvent();
  FieldMap getPvpEvent(int id);
  FieldMap getPvpData(int id);
  FieldMap getPvpRankBonus(int eventId, int num);
  int getLevelUpEventPointNum(int rank, int id);
  int getPvpEventPointNum(int rank, int id);
  int getLevelUpEventExpNum(int rank, int difficulty);
  int getLevelUpEventSkillUpPer(int rank, int difficulty);
  FieldMapList getScoreEventRewardPersonal(int id);
  FieldMapList getScoreEventRewardPointRank(int id);
  FieldMapList getScoreEventRewardScoreRank(int id);
  FieldMapList getScoreEventRewardSum(int id);
  FieldMapList getScoreEventRewardMain(int id);
  FieldMapList getExchangeEventRewardMain(int id);
  FieldMapList getExchangeEventRewardPersonal(int id);
  FieldMapList getTeamScoreEventRewardPersonal(int id);
  FieldMapList getTeamScoreEventRewardAllPointRank(int id);
  FieldMapList getTeamScoreEventRewardAllPointRankWithRank(int id);
  FieldMapList getTeamScoreEventRewardPointRank(int id);
  FieldMapList getTeamScoreEventRewardPointRankWithRank(int id, int teamRank);
  FieldMapList getTeamScoreEventRewardScoreRank(int id);
  FieldMapList getTeamScoreEventRewardMain(int id);
  FieldMapList getLevelUpEventRewardPersonal(int id);
  FieldMapList getPvpEventRewardPersonal(int id);
  FieldMapList getPvpEventRewardPointRank(int id);
  FieldMapList getPvpEventRewardMain(int id);
  FieldMapList getRuleData(int id);

  // ---- Daily events (daily.cpp) ----
  const FieldMapList& getDailyEventData();
  FieldMapList getAllDailyEventDataByUserId();
  const FieldMapList& getDailyEventTimeTable();
  FieldMapList getDailyEventTimeTable(int id);
  FieldMap getNextDailyTimeTableEventDataByUserId();
  FieldMapList getEnableDailyEventDataByUserIdAndMusicId(int musicId, int musicType);
  FieldMapList getEnableDailyEventDataByUserId();

  // ---- Story tables (stories.cpp) ----
  const FieldMapList& getMainStory();
  FieldMap getMainStory(int story, int stage);
  FieldMap getNextMainStory(int story, int stage);
  FieldMapList getMainStoryList(int story, int maxStage);
  FieldMapList getMainStoryDetail(int story, int stage);
  FieldMapList getChapterTitle(int story);
  const FieldMapList& getPersonalStory();
  FieldMap getPersonalStory(int id);
  FieldMap getPersonalStory(int girl, int stage);
  FieldMapList getPersonalStoryList(int girl);
  FieldMapList getPersonalStoryDetail(int girl, int stage);
  FieldMapList getPersonalStoryDayOpen();
  int getDayOpenDetailOpenId(int id, int day);
  const FieldMapList& getEventStory();
  FieldMap getEventStory(int id);
  FieldMap getEventStory(int eventId, int stage);
  FieldMapList getEventStoryMain();
  FieldMapList getEventStoryList(int eventId);
  FieldMapList getEventStoryDetail(int eventId, int stage);
  FieldMapList getEventStoryDayOpen();
  int getEventDayOpenDetailOpenId(int id, int day);
  const FieldMapList& getSideStoryMaster();
  FieldMapList getSideStoryChapter(int subId);
  const FieldMapList& getSideStory();
  FieldMap getSideStoryBySubIdAndStoryId(int subId, int story, int stage);
  FieldMapList getSideStoryBySubIdAndStoryId(int subId, int story);
  FieldMapList getSideStoryDetail(int subId, int story, int stage);
  const FieldMapList& getMemorialStoryData();
  FieldMap getMemorialStoryDataWithStoryIdSubId(int id, int subId);
  bool isMemorialStoryExistsWithCardId(int cardId);
  FieldMapList getMemorialStoryDataUnique();
  FieldMapList getMemorialStoryDataDetail(int id, int subId);
  const FieldMapList& getProfileData();
  FieldMap getProfileStand(int girlId);

  // ---- Missions, login bonuses and login events (missions.cpp) ----
  FieldMap getMissionData(int id);
  FieldMap getRewardData(int id);
  const FieldMapList& getDailyMissionData();
  const FieldMapList& getWeeklyMissionData();
  const FieldMapList& getNormalMissionData();
  const FieldMapList& getEventMissionMasterData();
  FieldMap getOpenEventMissionData();
  const FieldMapList& getEventMissionData();
  FieldMapList getEventMissionData(int eventId);
  const FieldMapList& getPanelMission();
  FieldMapList getOpeningPanelMission();
  const FieldMapList& getPanelMissionDetail(int id);
  FieldMap getPanelMissionSummary();
  bool panelMissionCheck(int panel, int condition);
  const FieldMapList& getFriendInviteRewardData(int n);
  FieldMap getFriendInviteReward(int n, int id);
  FieldMap getLoginBonus(int day);
  FieldMap getNextLoginBonus(int day);
  const FieldMapList& getContinueLoginBonus();
  FieldMap getContinueLoginBonus(int day);
  const FieldMapList& getLoginEvents();
  const FieldMapList& getLoginEventDetail(int id);

  // ---- Title, splash, top banners and patches (title.cpp) ----
  const FieldMapList& getSplash();
  FieldMap getOpenTitleImg();
  FieldMap getOpenStartBtn();
  FieldMap getOpenTitleBgm();
  FieldMap getOpenTitleMovie();
  void deleteTitleMovie();
  const FieldMapList& getTopBannerInfo();
  FieldMapList getTopBannerInfoByDate();
  FieldMapList getTopButtonDataByDate();
  const FieldMapList& getPatch();
  void checkPatch();
  const FieldMapList& getPatchDetail(const std::string& name);

  // ---- Dorm, shooting-game and coin-exchange tables (dorm.cpp) ----
  const FieldMapList& getHakoniwaSchedule(int weekday);
  FieldMap getHakoniwaScheduleByTime(int weekday, int hour, int minute);
  FieldMap getHakoniwaPos(int field, int pos);
  FieldMap getHakoniwaAction(int charaId, int actionId);
  FieldMap getHakoniwaComment(int charaId, int actionId);
  const FieldMapList& getAfEnemyTime(int difficulty);
  const FieldMapList& getAfEnemy();
  FieldMap getAfEnemy(int id);
  int getAfBgSpeed(int level);
  const FieldMapList& getCoinExchange();

 private:
  DataMaster();

  using Table = std::shared_ptr<const FieldMapList>;
  // The files a table was read from, known by stamps old enough to trust (see store.cpp).
  struct Source {
    std::string path;
    engine::FileUtils::FileStamp table;
    engine::FileUtils::FileStamp key;
    std::shared_ptr<const std::string> publicKey;
    bool operator==(const Source& other) const;
  };
  struct Cached {
    Table rows;
    std::optional<Source> source;  // none for primed tables and files too young to trust
  };
  // A table read from its files outside the cache: its rows, or why it has none.
  struct Read {
    Table rows;  // null when there are none
    bool missing = false;
    bool spoiled = false;  // the downloaded files are there but do not open
    std::string failure;   // the log line, when there is one
    std::optional<Source> source;
  };
  // The cached table, loaded on first use; never null (an empty table when unreadable).
  Table table(const std::string& fileName);
  // The cached table, the empty one for a file known missing, or null with the generation
  // that a load must still find to be kept.
  Table cachedTable(const std::string& fileName, uint64_t& generation) const;
  // Where a table's file lies; an empty path when nowhere or refused.
  struct Located {
    std::string path;
    std::string refusal;
    int64_t size = 0;  // left 0 where nothing is scheduled by it
  };
  // These touch neither the cache nor the log, so that several may run at once.
  static Located locate(const std::string& fileName);
  // before: what the table held until the last clear, taken back while its source is unchanged.
  static Read readLocated(const Located& found, const Cached& before);
  static Read loadTable(const std::string& path);
  // The table's cleared rows, if any.
  Cached cleared(const std::string& fileName) const;
  // The source a table at path would be read from now (publicKey null when untrusted);
  // none while any of its files is too young to know by its stamp.
  static std::optional<Source> sourceOf(const std::string& path, const std::shared_ptr<const std::string>& publicKey);
  // Logs the failure of a read and caches what it found; never null.
  Table keep(const std::string& fileName, Read read, uint64_t generation);
  // The table, kept for the calling thread until it asks for the same file again.
  const FieldMapList& shared(const std::string& fileName);
  std::shared_ptr<MasterUserRows> user() const;
  // The play count of a song and difficulty; stores a zero play record when there is none.
  int playCountEnsuringRecord(int musicId, int level);
  FieldMapList selectableEventSongs(const FieldMapList& songs);

  static DataMaster* mDataMaster;
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, Cached> tableCache_;
  // The tables of before the last clear, until they are asked for again or the next clear.
  std::unordered_map<std::string, Cached> clearedTables_;
  std::unordered_set<std::string> missingFiles_;
  // Counts the clears, so that a load that overlapped one is not cached.
  uint64_t generation_ = 0;
  bool spoiledDownloads_ = false;
  std::shared_ptr<MasterUserRows> userRows_;
};
