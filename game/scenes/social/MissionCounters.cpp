/*
 * Turns the user's records into the numbers that missions are measured by. The factories read the
 * play records of each period into a block of totals, and all() adds the login figures and the
 * collections. counter() then looks a task up by period, main number and sub number without
 * reading the user data again. The result is therefore a snapshot, to be built anew after the data
 * changes. A task or sub number without a figure reads 0.
 */
#include "scenes/social/MissionCounters.h"

#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"

namespace {

enum Records { kAllTime = 0, kDailyRecords = 1, kWeeklyRecords = 2, kEventRecords = 3 };
enum Task { kClearSum = 1, kSongClears = 2, kFullComboSum = 3, kFullComboCharts = 4, kHighScore = 5, kFigures = 6,
            kAlbum = 7, kCards = 8, kDraws = 9, kStories = 10 };
// Keeps difficulties clear of the song types in one map: type 3 has key 3, difficulty 3 has key
// 13.
constexpr int kDifficultyKeyBase = 10;
constexpr int kCharaKeyBase = 1000;
constexpr int kPeriodLoginDays = 3;
constexpr int kAlbumEvolved = 10;
constexpr int kAlbumEvolvedLevelMax = 11;
constexpr int kAlbumEvolvedLoveMax = 12;
constexpr int kStoryCleared = 3;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Looks up with find, so a missing key reads 0 and the map gains no entry.
int valueOf(const std::map<int, int>& values, int key) {
  const auto found = values.find(key);
  return found == values.end() ? 0 : found->second;
}

// Files one value under the total, its type and its difficulty. Type 2, difficulty 4 and value 5
// go to keys 0, 2 and 14. With maximum set, each key keeps its largest value instead of a sum. A
// type or difficulty out of range still counts in the total.
void addSplit(std::map<int, int>& split, int type, int difficulty, int value, bool maximum) {
  const auto add = [&](int key) { split[key] = maximum ? std::max(split[key], value) : split[key] + value; };
  add(0);
  if (type >= 1 && type <= 3) add(type);
  if (difficulty >= 1 && difficulty <= 5) add(kDifficultyKeyBase + difficulty);
}

// The split keys a task's sub names: 0, 1-3 and 11-15; any other sub reads 0.
int splitOf(const std::map<int, int>& split, int sub) {
  const bool known = sub == 0 || (sub >= 1 && sub <= 3) || (sub > kDifficultyKeyBase && sub <= kDifficultyKeyBase + 5);
  return known ? valueOf(split, sub) : 0;
}

// Counts a card's rarity and character (1001-1008) under key 0 too.
void countCard(std::map<int, int>& counts, int cardId) {
  const FieldMap card = DataMaster::getInstance()->getCharaData(cardId);
  ++counts[0];
  const int rare = intOf(card, "RARE");
  if (rare >= 1 && rare <= 4) ++counts[rare];
  const int girl = intOf(card, "NO");
  if (girl >= 1 && girl <= 8) ++counts[kCharaKeyBase + girl];
}

}  // namespace

// Goes through the records once and fills all the splits of one period. The song type comes from
// the master data, since the block needs it beside the record's own difficulty.
MissionCounters::PlayBlock MissionCounters::playBlockOf(const FieldMapList& records) {
  PlayBlock block;
  DataMaster* master = DataMaster::getInstance();
  for (const FieldMap& record : records) {
    const int musicId = intOf(record, "MUSIC_ID");
    const int type = intOf(master->getMusic(musicId), "TYPE");
    const int difficulty = intOf(record, "DIFFICULTY");
    const int fullCombos = intOf(record, "FULL_COMBO_COUNT");
    addSplit(block.clears, type, difficulty, intOf(record, "CELAR_COUNT"), false);
    addSplit(block.fullCombos, type, difficulty, fullCombos, false);
    // Counts records, not combos: a chart with four full combos adds 4 to fullCombos but 1 here.
    addSplit(block.fullComboCharts, type, difficulty, fullCombos >= 1 ? 1 : 0, false);
    addSplit(block.highScores, type, difficulty, intOf(record, "HIGH_SCORE"), true);
    // Adds up the difficulties of a song: 3 clears on one and 4 on another make 7.
    block.songClears[musicId] += intOf(record, "CELAR_COUNT");
  }
  return block;
}

// A cheaper build for daily missions. The other periods have no block, so counter() returns 0 for
// them.
MissionCounters MissionCounters::dailyOnly() {
  MissionCounters counters;
  counters.blocks_[kDaily] = playBlockOf(DataUser::getInstance()->userMusic_get_by_type(kDailyRecords));
  return counters;
}

MissionCounters MissionCounters::all() {
  DataUser* user = DataUser::getInstance();
  MissionCounters counters;
  counters.blocks_[kDaily] = playBlockOf(user->userMusic_get_by_type(kDailyRecords));
  counters.blocks_[kWeekly] = playBlockOf(user->userMusic_get_by_type(kWeeklyRecords));
  counters.blocks_[kNormal] = playBlockOf(user->userMusic_get());
  counters.blocks_[kEvent] = playBlockOf(user->userMusic_get_by_type(kEventRecords));
  counters.info_ = user->userInfo_get();
  counters.subInfo_ = user->userMissionSubInfo_get();
  counters.rank_ = user->userRank;
  counters.countCollections();
  return counters;
}

// Fills the album, card, draw and story figures. They have no period, so counter() gives them out
// for the normal period alone.
void MissionCounters::countCollections() {
  DataUser* user = DataUser::getInstance();
  for (const FieldMap& row : user->userAlbum_get()) {
    countCard(album_, intOf(row, "CHARA_ID"));
    // The three counts below are for rows with STATUS 1, so the level and love counts can't exceed
    // the one under key 10.
    if (intOf(row, "STATUS") != 1) continue;
    ++album_[kAlbumEvolved];
    if (intOf(row, "STATUS_EVO_LV_MAX") == 1) ++album_[kAlbumEvolvedLevelMax];
    if (intOf(row, "STATUS_EVO_LOVE_MAX") == 1) ++album_[kAlbumEvolvedLoveMax];
  }
  for (const FieldMap& row : user->userChara_get_all()) countCard(cards_, intOf(row, "CHARA_ID"));
  for (const FieldMap& row : user->userGacha_get()) {
    const int count = intOf(row, "GACHA_COUNT");
    draws_[0] += count;
    const int type = intOf(row, "GACHA_TYPE");
    // Key 0 holds the total, so types 0 and 1 move up to keys 1 and 2. Draws of another type count
    // in the total alone.
    if (type == 0 || type == 1) draws_[type + 1] += count;
  }
  for (const FieldMap& row : user->userMainStoryStatus_get()) stories_[0] += intOf(row, "STATUS") == kStoryCleared ? 1 : 0;
  for (const FieldMap& row : user->userPersonalStoryStatus_get()) {
    const int story = intOf(row, "STORY_ID");
    // Key 0 belongs to the main story, so personal stories take their own ids 1 to 8 and other ids
    // are left out.
    if (story >= 1 && story <= 8 && intOf(row, "STATUS") == kStoryCleared) ++stories_[story];
  }
}

// Finds the period's block first, then the figure in it. Sums, high scores and song clears exist
// for each period that was built; the tasks under default need the normal period.
int MissionCounters::counter(int period, int taskMain, int taskSub) const {
  const auto block = blocks_.find(period);
  if (block == blocks_.end()) return 0;
  const PlayBlock& plays = block->second;
  switch (taskMain) {
    case kClearSum: return splitOf(plays.clears, taskSub);
    case kSongClears: return valueOf(plays.songClears, taskSub);
    case kFullComboSum: return splitOf(plays.fullCombos, taskSub);
    case kHighScore: return splitOf(plays.highScores, taskSub);
    case kFigures: return loginCounter(period, taskSub);
    default: return period == kNormal ? normalCounter(taskMain, taskSub) : 0;
  }
}

// Sub 3 changes its meaning with the period: weekly and event read their own login counts, normal
// reads LAST_LOGIN_DAY, and daily falls through to 0. The other subs exist for the normal period
// alone.
int MissionCounters::loginCounter(int period, int taskSub) const {
  if (taskSub == kPeriodLoginDays) {
    if (period == kWeekly) return intOf(subInfo_, "WEEKLAY_LOGIN_COUNT");
    if (period == kEvent) return intOf(subInfo_, "EVENT_ID_LOGIN_COUNT");
  }
  if (period != kNormal) return 0;
  switch (taskSub) {
    case 0: return rank_;
    case 1: return intOf(info_, "USER_COIN_MAX");
    case 2: return intOf(info_, "USER_FRIEND_MAX");
    case 3: return intOf(info_, "LAST_LOGIN_DAY");
    case 4: return intOf(info_, "LOGIN_CONTINUE_COUNT_MAX");
    default: return 0;
  }
}

int MissionCounters::normalCounter(int taskMain, int taskSub) const {
  switch (taskMain) {
    // at() finds its entry, because counter() calls this method after finding the block of the
    // normal period.
    case kFullComboCharts: return splitOf(blocks_.at(kNormal).fullComboCharts, taskSub);
    case kAlbum: return valueOf(album_, taskSub);
    // Keys 10 to 12 are album figures; countCard fills cards_ under 0, 1 to 4 and 1001 to 1008.
    case kCards: return taskSub >= kAlbumEvolved && taskSub <= kAlbumEvolvedLoveMax ? 0 : valueOf(cards_, taskSub);
    case kDraws: return taskSub <= 2 ? valueOf(draws_, taskSub) : 0;
    case kStories: return taskSub <= 8 ? valueOf(stories_, taskSub) : 0;
    default: return 0;
  }
}
