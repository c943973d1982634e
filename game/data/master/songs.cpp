// Song lists (normal, daily, PvP), the live's tables and the settlement's gain tables.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"
#include "engine/TextFormat.h"

namespace mr = masterrows;

namespace {

// Decides which songs can be played and reads the live's settings and rewards from tables.
// getAllMusicTitle picks the normal list by tutorial state, and the selectable list and single
// lookups build on it; daily and PvP songs have their own tables, and getMusicTitleByDUSetting
// routes between the kinds by live type. The selectable lists are copies with added columns, so
// the cached rows stay as loaded. Listing daily songs also creates missing play records in the
// player's data.
constexpr const char* kTitleFile = "master_title.json";
constexpr const char* kTutorialTitlePath = "json/master_tutorial_title.json";
constexpr const char* kDailyFile = "master_title_daily.json";
constexpr const char* kPvpFile = "master_title_pvp.json";
constexpr int kTutorialSongId = 2001;
constexpr int kNoNearestRank = 999999;
constexpr int kSongPassType = 2;
// Indexed by tm_wday, where 0 is Sunday, so the order of the columns must not change.
constexpr const char* kWeekdayColumns[7] = {"OPEN_SUN", "OPEN_MON", "OPEN_TUE", "OPEN_WED",
                                            "OPEN_THU", "OPEN_FRI", "OPEN_SAT"};
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;

bool openToday(const FieldMap& song, const std::tm& local) {
  return mr::intOf(song, kWeekdayColumns[local.tm_wday]) >= 1;
}

bool passOpens(const FieldMapList& passes, int songId) {
  return mr::anyRow(passes, [songId](const FieldMap& pass) { return mr::intOf(pass, "OPEN_MUSIC_ID") == songId; });
}

// Here row is a position in the table, not an ID. The cell is read as a float and cut toward zero,
// so 12.9 gives 12; an empty band gives 0.
int gainColumn(const FieldMapList& rows, int row, int difficulty, const char* const columns[5]) {
  const FieldMap band = mr::rowAt(rows, row);
  return band.empty() ? 0 : static_cast<int>(mr::floatOf(band, mr::difficultyColumn(difficulty, columns)));
}

// Unlike in gainColumn, the row is found by its ID, and the rank picks the column.
int rankColumn(const FieldMapList& rows, int rank, int id) {
  const FieldMap row = mr::firstRow(rows, mr::keyIs("ID", id));
  return row.empty() ? 0 : mr::intOf(row, mr::resultRankColumn(rank));
}

}  // namespace

FieldMapList DataMaster::getAllMusicTitle() {
  const auto player = user();
  if (player->isTutorialEnd()) {
    // Even after the tutorial, isCheckPlay brings back the packaged list in place of the full
    // table.
    return player->isCheckPlay() ? getLocalJson(kTutorialTitlePath) : *table(kTitleFile);
  }
  const FieldMapList packaged = getLocalJson(kTutorialTitlePath);
  // Past phase 2 the list narrows to the one tutorial song, with whichever levels the packaged
  // file gives it.
  if (player->tutorialPhase() > 2) return mr::rowsWhere(packaged, mr::keyIs("ID", kTutorialSongId));
  return packaged;
}

FieldMap DataMaster::getMusicTitle(int id, int level) {
  // Searches the list that fits the player's present state, so during the tutorial a song found
  // only in the full table comes back empty.
  return mr::firstRow(getAllMusicTitle(), mr::keysAre("ID", id, "LEVEL", level));
}

FieldMapList DataMaster::getMusicTitleCanSelect() {
  const auto player = user();
  FieldMapList titles = getAllMusicTitle();
  FieldMapList result;
  if (!player->isTutorialEnd()) {
    // Opened songs and ranks play no part during the tutorial, yet both added columns are set so
    // that callers find the same shape of row.
    for (FieldMap& title : mr::rowsWhere(titles, mr::keyIs("ID", kTutorialSongId))) {
      title["PLAY_COUNT"] = 0;
      title["IS_NEAREST"] = 0;
      result.push_back(std::move(title));
    }
    return result;
  }
  const FieldMapList opened = player->userMusic_getOpened();
  int nearestId = 0;
  int nearestRank = kNoNearestRank;
  for (const FieldMap& title : titles) {
    const int id = mr::intOf(title, "ID");
    bool isOpened = false;
    for (const FieldMap& open : opened) {
      // Opening is matched by song ID alone, so every level of an opened song gets a row, each
      // with its own play count.
      if (mr::intOf(open, "MUSIC_ID") != id) continue;
      isOpened = true;
      FieldMap row = title;
      row["IS_NEAREST"] = 0;
      row["PLAY_COUNT"] = mr::intOf(player->userMusic_get(id, mr::intOf(title, "LEVEL")), "PLAY_COUNT");
      result.push_back(std::move(row));
    }
    const int openRank = mr::intOf(title, "OPEN_RANK");
    // Looks for the unopened song with the lowest nonzero rank. The strict comparison keeps the
    // first on a tie: ranks 12, 8 and 8 give the second title.
    if (!isOpened && openRank != 0 && openRank < nearestRank) {
      nearestId = id;
      nearestRank = openRank;
    }
  }
  // The starting value is still there when no unopened title has a usable rank, so there is no
  // next song to add.
  if (nearestRank == kNoNearestRank) return result;
  // The next song goes last, in all its levels. PLAY_COUNT -1 and IS_NEAREST 1 set it apart from
  // opened songs, and each level is given the same rank even where the table differs.
  for (FieldMap& title : mr::rowsWhere(titles, mr::keyIs("ID", nearestId))) {
    title["IS_NEAREST"] = 1;
    title["PLAY_COUNT"] = -1;
    title["OPEN_RANK"] = nearestRank;
    result.push_back(std::move(title));
  }
  return result;
}

FieldMap DataMaster::getMusicTitleByDUSetting(int id, int level) {
  const auto player = user();
  switch (player->liveType()) {
    case 1: return getMusicTitleDaily(id, level);
    case 3: return getMusicTitlePvp(id, level);
    case 2:
      // An event live knows event types 1 and 3; another type gives an empty row and does not fall
      // back to the normal list.
      if (player->eventType() == 1) return getMusicTitleScoreEvent(player->eventId(), id, level);
      if (player->eventType() == 3) return getMusicTitleTeamScoreEvent(player->eventId(), id, level);
      return {};
    default: return getMusicTitle(id, level);
  }
}

FieldMap DataMaster::getMusicTitleByDUSetting() {
  const auto player = user();
  return getMusicTitleByDUSetting(player->selectedMusicId(), player->selectedDifficulty());
}

const FieldMapList& DataMaster::getAllMusicTitleDaily() { return shared(kDailyFile); }

FieldMap DataMaster::getMusicTitleDaily(int id, int level) {
  return mr::firstRow(*table(kDailyFile), mr::keysAre("ID", id, "LEVEL", level));
}

FieldMapList DataMaster::getMusicTitleDaily(int id) { return mr::rowsWhere(*table(kDailyFile), mr::keyIs("ID", id)); }

int DataMaster::playCountEnsuringRecord(int musicId, int level) {
  const auto player = user();
  FieldMap record = player->userMusic_get(musicId, level);
  // Zero in both columns is taken to mean that no record exists. A new one with zero counts is
  // then inserted, so this query can write to the player's data.
  if (fieldOf(record, "MUSIC_ID").asInt() == 0 && fieldOf(record, "DIFFICULTY").asInt() == 0) {
    record = {{"MUSIC_ID", std::to_string(musicId)}, {"DIFFICULTY", std::to_string(level)}};
    for (const char* key : {"PLAY_COUNT", "HIGH_SCORE", "MAX_COMBO", "FULL_COMBO_COUNT", "CELAR_COUNT",
                            "MISSION_CLEAR", "OTHER"}) {
      record[key] = "0";
    }
    player->userMusic_insert(record);
  }
  return fieldOf(record, "PLAY_COUNT").asInt();
}

FieldMapList DataMaster::getMusicTitleDailyCanSelect() {
  const auto player = user();
  const int64_t now = engine::Clock::now();
  const std::tm local = engine::Clock::localTime(now);
  const FieldMapList passes = player->getOpenPremiumShopDataByType(kSongPassType);
  FieldMapList result;
  for (const FieldMap& song : *table(kDailyFile)) {
    const int id = mr::intOf(song, "ID");
    // One of three grounds is enough: the weekday column, the song's date window, or an open pass
    // that names the song.
    if (!openToday(song, local) && !mr::isOpenNow(song, now) && !passOpens(passes, id)) continue;
    FieldMap row = song;
    row["IS_NEAREST"] = 0;
    row["OPEN_RANK"] = 0;
    row["PLAY_COUNT"] = playCountEnsuringRecord(id, mr::intOf(song, "LEVEL"));
    result.push_back(std::move(row));
  }
  return result;
}

std::string DataMaster::getDailyMusicLeftTime(const FieldMap& dailySong) {
  const int64_t now = engine::Clock::now();
  const std::tm local = engine::Clock::localTime(now);
  if (openToday(dailySong, local)) {
    // Counts down to the end of the local day without the minute in progress: 22:30 gives 1 hour
    // 29 minutes.
    const int hours = std::max(0, 23 - local.tm_hour);
    const int minutes = std::max(0, 59 - local.tm_min);
    return hours != 0 ? engine::formatText("%d時間 %02d分", hours, minutes) : engine::formatText("%02d分", minutes);
  }
  int64_t end = mr::instantOf(dailySong, "END");
  const int songId = mr::intOf(dailySong, "ID");
  for (const FieldMap& pass : user()->getOpenPremiumShopDataByType(kSongPassType)) {
    // A pass for this song replaces the END date, and among several the last one wins.
    if (mr::intOf(pass, "OPEN_MUSIC_ID") == songId) end = static_cast<int64_t>(fieldOf(pass, "EXPIRE_AT").asDouble());
  }
  // An end already past is shown as zero time, not as a negative one.
  const int64_t left = std::max<int64_t>(0, end - now);
  // Days appear only above 86400 seconds: 90061 gives 1 day, 1 hour and 01 minute, while exactly
  // 86400 gives 24 hours and 00 minutes.
  if (left > kDay) {
    const int64_t days = left / kDay;
    const int64_t rest = left - days * kDay;
    const int64_t hours = rest / kHour;
    return engine::formatText("%lld日 %lld時間 %02lld分", static_cast<long long>(days), static_cast<long long>(hours),
                              static_cast<long long>((rest - hours * kHour) / 60));
  }
  // Exactly one hour still falls here and reads as 60 minutes.
  if (left <= kHour) return engine::formatText("%lld分", static_cast<long long>(left / 60));
  const int64_t hours = left / kHour;
  return engine::formatText("%lld時間 %02lld分", static_cast<long long>(hours),
                            static_cast<long long>((left - hours * kHour) / 60));
}

const FieldMapList& DataMaster::getMusicPvpAll() { return shared(kPvpFile); }

FieldMap DataMaster::getMusicTitlePvp(int id, int level) {
  return mr::firstRow(*table(kPvpFile), mr::keysAre("ID", id, "LEVEL", level));
}

FieldMapList DataMaster::getMusicPvpAllDifficulty(int id) { return mr::rowsWhere(*table(kPvpFile), mr::keyIs("ID", id)); }

FieldMapList DataMaster::getMusicPvpByDifficulty(int level) {
  return mr::rowsWhere(*table(kPvpFile), mr::keyIs("LEVEL", level));
}

FieldMap DataMaster::getMusic(int id) { return mr::firstRow(*table("master_music.json"), mr::keyIs("ID", id)); }

const FieldMapList& DataMaster::getLiveScoreData(int song, int difficulty) {
  // Song 12 at difficulty 3 uses master_music12_3.json, so each pair is loaded and cached as a
  // table of its own.
  return shared(mr::fileName("master_music%d_%d.json", song, difficulty));
}

const FieldMapList& DataMaster::getLiveButtons() {
  // The answer is a number, not a yes or no: 1 and 2 have their own layouts, and other values
  // share the plain one.
  switch (user()->isWideScreen()) {
    case 1: return shared("master_buttons1.json");
    case 2: return shared("master_buttons2.json");
    default: return shared("master_buttons.json");
  }
}

const FieldMapList& DataMaster::getJudgeData() { return shared("master_judge.json"); }
const FieldMapList& DataMaster::getSwipeJudgeData() { return shared("master_judge_swipe.json"); }
const FieldMapList& DataMaster::getJudgeDataPro() { return shared("master_judge_pro.json"); }
const FieldMapList& DataMaster::getSwipeJudgeDataPro() { return shared("master_judge_swipe_pro.json"); }
const FieldMapList& DataMaster::getComboData() { return shared("master_combo.json"); }
const FieldMapList& DataMaster::getMusicKeisuData() { return shared("master_music_keisu.json"); }

int DataMaster::getMusicCoin(int row, int difficulty, int pvp) {
  return gainColumn(*table(pvp == 1 ? "master_pvp_coin.json" : "master_coin.json"), row, difficulty, mr::kCoinColumns);
}

int DataMaster::getMusicFriendPoint(int isFriend) {
  const FieldMap first = mr::rowAt(*table("master_friend_point.json"), 0);
  // Only the first row of the table counts, and a flag other than 1 reads OTHERS.
  return first.empty() ? 0 : mr::intOf(first, isFriend == 1 ? "FRIEND" : "OTHERS");
}

int DataMaster::getMusicItemNum(int row, int difficulty) {
  return gainColumn(*table("master_gain_level_itemnum.json"), row, difficulty, mr::kGainColumns);
}

int DataMaster::getMusicCharaNum(int row, int difficulty) {
  return gainColumn(*table("master_gain_level_charanum.json"), row, difficulty, mr::kGainColumns);
}

int DataMaster::getMusicRarePer(int row, int difficulty) {
  return gainColumn(*table("master_gain_level_per.json"), row, difficulty, mr::kGainColumns);
}

int DataMaster::getScoreEventItemNum(int rank, int id) {
  return rankColumn(*table("master_score_event_gain_item_count.json"), rank, id);
}

int DataMaster::getScoreEventPointNum(int rank, int id) {
  return rankColumn(*table("master_score_event_gain_point.json"), rank, id);
}

int DataMaster::getExchangeEventPointNum(int rank, int id) {
  return rankColumn(*table("master_exchange_event_gain_point.json"), rank, id);
}

int DataMaster::getMusicShinmitsu(int combo) {
  // Holding the table keeps its rows alive through the loop, even if the cache is cleared
  // meanwhile.
  const Table rows = table("master_shinmitsu.json");
  if (rows->empty()) return 0;
  // A combo past the last row earns the last row's points: the longest plays earn the most.
  int point = mr::intOf(rows->back(), "POINT");
  // Walks back from the end while a row still covers the combo, so the lowest sufficient COMBO
  // wins. With rows at 10, 20 and 30, a combo of 15 takes 30, then 20, and stops at 10, earning
  // the points of 20. This relies on COMBO rising through the table.
  for (auto row = rows->rbegin(); row != rows->rend() && mr::intOf(*row, "COMBO") >= combo; ++row) {
    point = mr::intOf(*row, "POINT");
  }
  return point;
}
