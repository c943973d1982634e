/*
 * Turns the outcome of a finished live into coins, items, experience, play records and mission
 * rewards, and fills the shared result map and the posts to be sent later. endGame drives it all:
 * it first works out the gains from the master tables, the daily events and the party's luck, then
 * clears the keys of the previous live, and then grants and records. The steps talk through
 * members: the outcome is read only, while the post set and the result map are passed on to the
 * event and party settlements as well. The order inside endGame therefore matters, as several
 * steps read what an earlier one left.
 */
#include "scenes/live/LiveSettlement.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Log.h"
#include "scenes/live/JudgeTables.h"
#include "scenes/live/LiveEventSettlement.h"
#include "scenes/live/LivePartySettlement.h"

namespace {
// Item ids under which grantStatus books coins, friend points and story points through addItem.
constexpr int kCoinItem = 1;
constexpr int kFriendPointItem = 6;
constexpr int kStoryPointItem = 7;
constexpr int kNewFriendGuest = 1;
// Record types for the by_type calls on the play records. Type 0, used for the song's main record,
// goes through the calls without a type.
constexpr int kDailyRecords = 1;
constexpr int kWeeklyRecords = 2;
constexpr int kEventRecords = 3;
constexpr int kFriendPointNewFriendFactor = 3;
// Lowest grade first. The letters become part of the mission and reward column names and of the
// result keys, so they must match those names exactly.
constexpr const char* kGrades[] = {"C", "B", "A", "S"};
// The master tables a cleared live's settlement reads.
constexpr const char* kSettlementTables[] = {
    "master_chara.json", "master_coin.json", "master_event_mission_master.json", "master_friend_point.json",
    "master_gain_level_charanum.json", "master_gain_level_itemnum.json", "master_gain_level_itemtable.json",
    "master_gain_level_per.json", "master_ignore_live_reward.json", "master_main_new_story.json",
    "master_music.json", "master_rare.json", "master_reward.json", "master_shinmitsu.json"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// A record read for a song and difficulty that has no row comes back with its columns empty.
bool isStored(const FieldMap& record, int difficulty) { return intOf(record, "DIFFICULTY") == difficulty; }

// Writes a record back: in place when it was stored, else as a new row (the tables have no key).
void storeRecord(const FieldMap& record, bool stored, int type) {
  // Type 0 is the main record; another type is a period's. A wrong stored flag would update a row
  // that does not exist, or insert a second one for the same song and difficulty.
  DataUser* user = DataUser::getInstance();
  if (type == 0) {
    stored ? user->userMusic_update(record) : user->userMusic_insert(record);
  } else {
    stored ? user->userMusic_update_by_type(record, type) : user->userMusic_insert_by_type(record, type);
  }
}
}  // namespace

// Keeps references, not copies: the outcome and the posts must outlive this object. The result map
// belongs to DataUser, so what is written here stays there after the settlement is gone.
LiveSettlement::LiveSettlement(const LiveOutcome& outcome, LivePosts& posts)
    : outcome_(outcome), posts_(posts), result_(DataUser::getInstance()->liveResult) {}

void LiveSettlement::preloadTables() {
  DataMaster::getInstance()->preload(std::vector<std::string>(std::begin(kSettlementTables), std::end(kSettlementTables)));
}

// Maps a rank to its row in the reward tables, which run from best to worst: S (4) reads row 0, C
// (1) reads row 3, and no rank reads row 4.
int LiveSettlement::rankRowIndex(int rank) {
  switch (rank) {
    case 4: return 0;
    case 3: return 1;
    case 2: return 2;
    case 1: return 3;
    default: return 4;
  }
}

// Applies the active daily events to the base values and notes in the result map which kinds were
// active. Amounts are rounded up: 25 experience at a factor of 1.5 gives 37.5, paid as 38.
void LiveSettlement::applyDailyEvents(LiveGains& gains, float expBase, float coinBase, int loveBase, int talk) {
  DataUser* user = DataUser::getInstance();
  float expFactor = 1;
  float coinFactor = 1;
  float loveFactor = 1;
  float storyFactor = 1;
  for (const char* key : {"dailyExpUp", "dailyCoinUp", "dailyItemUp", "dailyRareCharaDrop", "dailyShimituUp",
                          "dailyStoryPtUp"}) {
    // The result map outlives a live, so a flag from an earlier one would still show if it were
    // not lowered first.
    result_[key] = false;
  }
  // A later event of a type replaces an earlier one; factors never multiply each other.
  for (const FieldMap& event : user->activeDailyEvents) {
    const float value = fieldOf(event, "VALUE").asFloat();
    switch (intOf(event, "TYPE")) {
      case 1: expFactor = value; result_["dailyExpUp"] = true; break;
      case 2: coinFactor = value; result_["dailyCoinUp"] = true; break;
      // For these types VALUE is the name of the item table to draw from, not a factor.
      case 3:
      case 4:
      case 5:
        gains.itemTable = fieldOf(event, "VALUE").asString();
        if (intOf(event, "IS_PREMIUM") == 1) gains.premiumItemEvent = true;
        result_["dailyItemUp"] = true;
        break;
      // Here VALUE is the key of a card drop row, which is fetched now and carried along in the
      // gains.
      case 6:
        gains.cardDropRow = DataMaster::getInstance()->getCharaDropData(intOf(event, "VALUE"));
        gains.cardDropEvent = true;
        result_["dailyRareCharaDrop"] = true;
        break;
      case 7: loveFactor = value; result_["dailyShimituUp"] = true; break;
      case 8: storyFactor = value; result_["dailyStoryPtUp"] = true; break;
      default: break;
    }
  }
  gains.exp = static_cast<int>(std::ceil(expBase * expFactor));
  gains.coin = std::ceil(coinBase * coinFactor);
  gains.love = static_cast<int>(std::ceil(static_cast<float>(loveBase) * loveFactor));
  gains.storyPoints = static_cast<int>(std::ceil(static_cast<float>(talk) * storyFactor));
}

// Gathers what the live pays without granting it, though applyDailyEvents does write its flags to
// the result map. Multipliers apply in a fixed order, daily event, party luck, then pro mode, each
// rounded up before the next. 101 coins with no event, a luck factor of 1.1 and pro mode become
// 112 (from 111.1), then 135 (from 134.4); another order could pay a different sum.
LiveGains LiveSettlement::computeGains() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const int row = rankRowIndex(outcome_.rank);
  const FieldMap& guest = user->selectedGuest;
  LiveGains gains;
  gains.friendPoints = master->getMusicFriendPoint(intOf(guest, "IS_FRIEND"));
  if (intOf(guest, "GUEST_STATUS") == kNewFriendGuest) gains.friendPoints *= kFriendPointNewFriendFactor;
  gains.itemDropCount = master->getMusicItemNum(row, user->selectedDifficulty);
  gains.cardDropCount = master->getMusicCharaNum(row, user->selectedDifficulty);
  // The base percentage is kept beside the working one, which luck raises further down.
  gains.rarePercentBase = master->getMusicRarePer(row, user->selectedDifficulty);
  gains.rarePercent = static_cast<float>(gains.rarePercentBase);
  applyDailyEvents(gains, static_cast<float>(intOf(outcome_.musicRow, "EXP")),
                   static_cast<float>(master->getMusicCoin(row, user->selectedDifficulty, 0)),
                   master->getMusicShinmitsu(outcome_.maxCombo), intOf(outcome_.musicRow, "TALK"));
  // Comes after the new-friend multiplier, so a PvP live pays no friend points whoever the guest
  // is.
  if (outcome_.isPvpLive) gains.friendPoints = 0;
  // Without party luck no row is looked up, and the coins and the rare percentage stay as they
  // are.
  if (outcome_.partyLuck > 0) {
    const FieldMap luck = master->getLuckKeisu(outcome_.partyLuck);
    gains.coin = std::ceil(gains.coin * fieldOf(luck, "GET_COIN").asFloat());
    gains.rarePercent = std::ceil(gains.rarePercent * fieldOf(luck, "GET_RARE").asFloat());
  }
  if (user->livePlayMode == 1) {
    gains.coin = static_cast<float>(static_cast<int>(std::ceil(static_cast<double>(gains.coin) * kProModeCoinFactor)));
    gains.proModeCoinUp = true;
  }
  return gains;
}

// Must run before the event settlement, which receives the same posts and result map: run later,
// it would wipe what was put there for this live.
void LiveSettlement::resetResultKeys() {
  DataUser* user = DataUser::getInstance();
  for (const char* key : {"proModeGainCoinUp", "toShowScoreEventGain", "isScoreEventItemGainUp",
                          "isScoreEventPointGainUp", "toShowExchangeEventGain", "isExchangePointItemGainUp",
                          "toShowTeamScoreEventGain", "toShowLevelUpEventGain", "isLevelUpPointItemGainUp",
                          "toShowPvpResult"}) {
    result_[key] = false;
  }
  posts_.scoreEventPostData.clear();
  posts_.exchangeEventPostData.clear();
  posts_.teamScoreEventPostData.clear();
  posts_.levelUpEventPostData.clear();
  posts_.pvpRoomUpdateData.clear();
  user->growthCharaAfter.clear();
  result_["bonusPoint"] = 0;
  // Paid, if at all, when the PvP point answer comes: never an earlier live's coins.
  result_["pvpGainCoin"] = 0.0f;
  result_["musicType"] = intOf(outcome_.musicRow, "TYPE");
  result_["toUpdateHighScore"] = !outcome_.isPvpLive;
  result_["toShowFriendInfo"] = !outcome_.isPvpLive;
  // A PvP live shows its own result in place of the high-score and friend parts, and queues a room
  // update carrying its score and longest combo.
  if (outcome_.isPvpLive) {
    result_["toShowPvpResult"] = true;
    result_["PVP_ROOM_TYPE"] = user->pvpRoomType;
    posts_.toPostPvpRoomUpdate = true;
    posts_.pvpRoomUpdateData = {{"rid", user->pvpRoomId}, {"rst", kPvpRoomFinished}, {"orst", kPvpRoomPlaying},
                                {"mv2", outcome_.score}, {"mv3", outcome_.maxCombo}};
  }
}

// The before values are read ahead of the grants and the after values behind them, so the result
// map holds both ends of the change. Moving a grant above the first block would make the two
// equal.
void LiveSettlement::grantStatus(const LiveGains& gains) {
  DataUser* user = DataUser::getInstance();
  result_["beforeUserRank"] = user->userRank;
  result_["beforeUserExp"] = user->userRankExp;
  result_["beforeUserExpMax"] = user->userRankExpMax;
  result_["beforeUserCoin"] = user->userCoin;
  // The coins were already rounded up to a whole number, so the cast drops no fraction.
  user->addItem(kCoinItem, static_cast<int>(gains.coin));
  user->addItem(kFriendPointItem, gains.friendPoints);
  user->addItem(kStoryPointItem, gains.storyPoints);
  // The return value of addUserExp decides whether the user info is posted.
  posts_.toPostUserInfo = user->addUserExp(gains.exp);
  result_["afterUserRank"] = user->userRank;
  result_["afterUserExp"] = user->userRankExp;
  result_["afterUserExpMax"] = user->userRankExpMax;
  result_["afterUserCoin"] = user->userCoin;
}

// Pays one mission reward and lists it for the result. The columns are built from kind and grade,
// for example REWARD_SCORE_S_ITEMID. Nothing here checks whether it was paid before; the caller
// must have found that the mission was reached by this very live.
void LiveSettlement::grantMission(const FieldMap& reward, const char* kind, const char* grade,
                                  const std::string& title) {
  const std::string prefix = std::string("REWARD_") + kind + "_" + grade + "_";
  const int itemId = intOf(reward, (prefix + "ITEMID").c_str());
  const int itemCount = intOf(reward, (prefix + "ITEMNUM").c_str());
  DataUser* user = DataUser::getInstance();
  user->addItem(itemId, itemCount);
  user->liveMissionRewards.push_back({{"itemId", itemId}, {"itemCount", itemCount}, {"title", title}});
}

// Updates the song's records and pays its missions. Thresholds are compared with the old record as
// well as with this live, so a mission pays on the live that crosses it. The result keys hold 0
// for not reached, 1 for reached earlier and 2 for reached now.
void LiveSettlement::updateRecords() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const int music = user->selectedMusicId;
  const int difficulty = user->selectedDifficulty;
  const FieldMap mission = master->getMissionData(intOf(outcome_.musicRow, "MISSION"));
  const FieldMap reward = master->getRewardData(intOf(outcome_.musicRow, "REWARD"));
  FieldMap record = user->userMusic_get(music, difficulty);
  // Has to be asked before DIFFICULTY is filled in below; afterwards an empty record would look
  // stored too.
  const bool stored = isStored(record, difficulty);
  record["MUSIC_ID"] = music;
  record["DIFFICULTY"] = difficulty;
  const int oldHigh = intOf(record, "HIGH_SCORE");
  const int oldMaxCombo = intOf(record, "MAX_COMBO");
  // The best score before this live, kept for writeResultValues.
  storedHighScore_ = oldHigh;
  const int fullComboNotes = intOf(master->getMusic(music), ("FULL_COMBO_" + std::to_string(difficulty)).c_str());
  // A note count of 0 must not count as a full combo, since any chain would satisfy it.
  const bool fullCombo = fullComboNotes > 0 && outcome_.maxCombo >= fullComboNotes;
  if (fullCombo) record["FULL_COMBO_COUNT"] = intOf(record, "FULL_COMBO_COUNT") + 1;
  for (const char* kind : {"Score", "Combo", "Play"}) {
    for (const char* grade : kGrades) result_[std::string("liveMission") + kind + grade] = 0;
  }
  result_["isHighScore"] = false;
  user->liveMissionRewards.clear();
  // Until the tutorial is over no record is written, no mission is paid and no score is posted.
  // The mission keys, the high-score flag and the reward list are already reset by now, so the
  // result still reads correctly.
  if (!user->isTutorialEnd) return;

  const bool normal = !outcome_.isPvpLive;
  const int score = static_cast<int>(outcome_.score);
  if (normal && score > oldHigh) {
    record["HIGH_SCORE"] = score;
    result_["isHighScore"] = true;
  }
  // With thresholds C 10000 and B 20000, an old best of 15000 and a new score of 25000, C gets 1
  // and B is paid and gets 2. A PvP score neither pays these missions nor raises the main high
  // score.
  for (const char* grade : kGrades) {
    const int threshold = intOf(mission, (std::string("MISSION_SCORE_") + grade).c_str());
    const std::string key = std::string("liveMissionScore") + grade;
    if (oldHigh >= threshold) {
      result_[key] = 1;
    } else if (normal && score >= threshold) {
      grantMission(reward, "SCORE", grade, std::string("SCORE ") + grade + "報酬");
      result_[key] = 2;
    }
  }
  if (oldMaxCombo < outcome_.maxCombo) record["MAX_COMBO"] = outcome_.maxCombo;
  // Unlike the score missions, these are open to PvP lives too.
  for (const char* grade : kGrades) {
    const int threshold = intOf(mission, (std::string("MISSION_COMBO_") + grade).c_str());
    const std::string key = std::string("liveMissionCombo") + grade;
    if (oldMaxCombo >= threshold) {
      result_[key] = 1;
    } else if (outcome_.maxCombo >= threshold) {
      grantMission(reward, "COMBO", grade, std::string("COMBO ") + grade + "報酬");
      result_[key] = 2;
    }
  }
  const int newClears = intOf(record, "CELAR_COUNT") + 1;
  record["CELAR_COUNT"] = newClears;
  posts_.toPostScore = true;
  // HIGHSCORE is read back from the record, so it is the best score so far and not necessarily
  // this live's.
  posts_.scorePostData = {{"EVENT_ID", "0"}, {"MUSIC_ID", music}, {"DIFFICULTY", difficulty},
                          {"HIGHSCORE", intOf(record, "HIGH_SCORE")}, {"CLEAR_COUNT", newClears}};
  for (const char* grade : kGrades) {
    const int threshold = intOf(mission, (std::string("MISSION_PLAY_") + grade).c_str());
    const std::string key = std::string("liveMissionPlay") + grade;
    // The count includes this live and grows by one, so it equals a threshold once: with a
    // threshold of 10, the tenth clear pays and the eleventh gives 1.
    if (threshold < newClears) {
      result_[key] = 1;
    } else if (newClears == threshold) {
      char title[32];
      std::snprintf(title, sizeof title, "CLEAR%d回報酬", threshold);
      grantMission(reward, "PLAY", grade, title);
      result_[key] = 2;
    }
  }
  storeRecord(record, stored, 0);
  std::vector<int> periods = {kDailyRecords, kWeeklyRecords};
  // The event records are kept only while event mission data is open; the daily and weekly ones
  // are written regardless.
  if (!master->getOpenEventMissionData().empty()) periods.push_back(kEventRecords);
  for (const int type : periods) {
    FieldMap period = user->userMusic_get_by_type(music, difficulty, type);
    const bool periodStored = isStored(period, difficulty);
    period["MUSIC_ID"] = music;
    period["DIFFICULTY"] = difficulty;
    if (score > intOf(period, "HIGH_SCORE")) period["HIGH_SCORE"] = score;
    if (intOf(period, "MAX_COMBO") < outcome_.maxCombo) period["MAX_COMBO"] = outcome_.maxCombo;
    if (fullCombo) period["FULL_COMBO_COUNT"] = intOf(period, "FULL_COMBO_COUNT") + 1;
    period["CELAR_COUNT"] = intOf(period, "CELAR_COUNT") + 1;
    storeRecord(period, periodStored, type);
  }
}

// Needs updateRecords to have run, otherwise highScore would be 0.
void LiveSettlement::writeResultValues(const LiveGains& gains) {
  // The names follow the order of the judgement indexes in the outcome's counts; reordering one
  // without the other would mislabel the numbers.
  const char* countKeys[] = {"perfectCount", "greatCount", "goodCount", "badCount", "missCount"};
  for (int j = 0; j < 5; ++j) result_[countKeys[j]] = outcome_.counts[j];
  result_["combo"] = outcome_.maxCombo;
  result_["score"] = outcome_.score;
  result_["rank"] = outcome_.rank;
  result_["highScore"] = storedHighScore_;
  result_["gainExp"] = gains.exp;
  result_["gainCoin"] = gains.coin;
  result_["gainFriendPoint"] = gains.friendPoints;
  result_["gainStoyPoint"] = gains.storyPoints;
  result_["gainShinmitu"] = gains.love;
}

// Runs the whole settlement. The return value tells of the full combo alone, not of whether the
// writes were stored, as the commit is still under way when it returns.
bool LiveSettlement::endGame() {
  DataUser* user = DataUser::getInstance();
  // The settlement's writes go in one transaction, all of them kept or none, committed off
  // the frame: the frame that settles does not wait for the disk's syncs.
  userdb::Session writes(user->getDatabasePath());
  // Judged by the counts, whereas the record's full-combo count in updateRecords goes by the chain
  // length against the song's note count.
  const bool fullCombo = outcome_.counts[kGood] == 0 && outcome_.counts[kBad] == 0 && outcome_.counts[kMiss] == 0;
  result_["isFullCombo"] = fullCombo;
  LiveGains gains = computeGains();
  user->friendInviteCheck();
  posts_.toPostUserProfile = true;
  resetResultKeys();
  LiveEventSettlement(outcome_, posts_, result_).settle();
  // resetResultKeys has just lowered this flag, so it is set again from the gains computed before.
  result_["proModeGainCoinUp"] = gains.proModeCoinUp;
  grantStatus(gains);
  LivePartySettlement party(outcome_, posts_, result_);
  party.love(gains.love);
  updateRecords();
  writeResultValues(gains);
  // The drops work from the counts, item table and rare percentage that computeGains put into the
  // gains.
  party.drops(gains);
  party.storyProgress(gains.exp);
  user->updateUserStatus();
  // Comes last so that the writes of all the steps above fall into the one transaction.
  writes.commitInBackground("live: the settlement could not be stored; nothing of it was kept");
  return fullCombo;
}
