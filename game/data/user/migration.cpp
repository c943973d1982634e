// Bringing a database of any earlier version forward: the order of the schema steps and
// repairs, each marked done in the settings store only when it succeeded, and the repairs
// themselves. A step that failed stays unmarked and runs again at the next start.
#include <ctime>

#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The step table in runSchemaStep is indexed by step minus this value, so both bounds must match
// its 28 entries: step 2 is entry 0 and step 29 is entry 27.
constexpr int kFirstStep = 2;
constexpr int kLastStep = 29;
// This step is handled apart from the rest: a new database runs it ahead of the base tables, and
// an upgrade follows it with the copy of the old album.
constexpr int kAlbumStep = 8;
constexpr int kLastRepair = 12;
// The row of userLogData whose VALUE_1 records that the story renumbering has been carried out.
constexpr int kMigrationSlot = 5;
// The order must match statusBinds, because the values are bound to the question marks by
// position.
constexpr const char* kStatusColumns = "ID,STORY_ID,STAGE_ID,STATUS,SYSTEM_FIRST_TIME,SYSTEM_ACCESS_TIME";
constexpr const char* kProgressColumns =
    "ID,CURRENT_ID,CURRENT_STORY,CURRENT_STAGE,IS_CLEAR,USER_OPEN_EXP,USER_OPEN_DISC_NUM,USER_BATTLE_SCORE,"
    "GAIN_OPEN_EXP,GAIN_OPEN_DISC_NUM,GAIN_BATTLE_SCORE";

// These names are keys already stored on devices, such as isInitDataBase8. Changing how they are
// built would make finished steps and repairs run again.
std::string stepFlag(int step) { return "isInitDataBase" + std::to_string(step); }
std::string repairFlag(int n) { return "isAdjustUserData" + std::to_string(n); }
bool isDone(int repair) { return AppData::getBool(repairFlag(repair)); }
void markDone(int repair) { AppData::setBool(repairFlag(repair), true); }

// Runs a repair unless done, marking it done when it reports success.
template <typename Repair>
void repairOnce(int repair, Repair run) {
  // The flag is tested first, so a finished repair is not even called. One that returns false
  // leaves the flag unset and is tried again on the next call.
  if (!isDone(repair) && run()) markDone(repair);
}

int64_t localTime(int year, int month, int day, int hour, int minute) {
  return engine::Clock::fromLocalDate({year, month, day, hour, minute});
}

bool isOldIssueCard(int charaId) { return charaId == 150 || charaId == 151; }

bool partyHolds(const FieldMap& party, const std::string& cardId) {
  for (int slot = 1; slot <= 8; ++slot) {
    if (fieldOf(party, "CHARA_ID_" + std::to_string(slot)).asString() == cardId) return true;
  }
  return false;
}

// Puts in the last slot holding cardId of each party the first owned card not yet in that
// party (and not of an old issue card), or 0 when there is none.
void takeOutOfParties(DataUser& user, const std::string& cardId, const FieldMapList& owned) {
  // Each party is a copy, so the changed slot reaches the database only through userParty_update.
  for (FieldMap party : user.userParty_get()) {
    int slot = 0;
    // The loop does not stop at a match, so with the card in slots 2 and 5 it is slot 5 that gets
    // replaced.
    for (int n = 1; n <= 8; ++n) {
      if (fieldOf(party, "CHARA_ID_" + std::to_string(n)).asString() == cardId) slot = n;
    }
    if (slot == 0) continue;
    std::string replacement = "0";
    for (const FieldMap& other : owned) {
      const std::string otherId = fieldOf(other, "ID").asString();
      // The card being taken out still stands in the party at this point, so partyHolds also keeps
      // it from being picked as its own replacement.
      if (!partyHolds(party, otherId) && !isOldIssueCard(fieldOf(other, "CHARA_ID").asInt())) {
        replacement = otherId;
        break;
      }
    }
    party["CHARA_ID_" + std::to_string(slot)] = replacement;
    user.userParty_update(party);
  }
}

userdb::Binds statusBinds(const FieldMap& row) {
  return userdb::textBinds(row, {"ID", "STORY_ID", "STAGE_ID", "STATUS", "SYSTEM_FIRST_TIME", "SYSTEM_ACCESS_TIME"});
}

}  // namespace

// Each entry must stand at its step number minus kFirstStep. A new step is appended at the end and
// kLastStep raised with it; inserting one in the middle would shift which method belongs to which
// stored flag.
bool DataUser::runSchemaStep(int step, int now) {
  using Step = bool (DataUser::*)(int);
  static const Step steps[] = {
      &DataUser::sqliteCreateTable2,  &DataUser::sqliteCreateTable3,  &DataUser::sqliteCreateTable4,
      &DataUser::sqliteCreateTable5,  &DataUser::sqliteCreateTable6,  &DataUser::sqliteCreateTable7,
      &DataUser::sqliteCreateTable8,  &DataUser::sqliteCreateTable9,  &DataUser::sqliteCreateTable10,
      &DataUser::sqliteCreateTable11, &DataUser::sqliteCreateTable12, &DataUser::sqliteCreateTable13,
      &DataUser::sqliteCreateTable14, &DataUser::sqliteCreateTable15, &DataUser::sqliteCreateTable16,
      &DataUser::sqliteCreateTable17, &DataUser::sqliteCreateTable18, &DataUser::sqliteCreateTable19,
      &DataUser::sqliteCreateTable20, &DataUser::sqliteCreateTable21, &DataUser::sqliteCreateTable22,
      &DataUser::sqliteCreateTable23, &DataUser::sqliteCreateTable24, &DataUser::sqliteCreateTable25,
      &DataUser::sqliteCreateTable26, &DataUser::sqliteCreateTable27, &DataUser::sqliteCreateTable28,
      &DataUser::sqliteCreateTable29};
  // A step outside the table is reported as failed instead of reading past the array.
  if (step < kFirstStep || step > kLastStep) return false;
  return (this->*steps[step - kFirstStep])(now);
}

// Returns the names of the flags to set instead of setting them, because the settings store takes
// no part in the database session. An empty result after a failed commit leaves the caller to run
// whatever steps are still unmarked.
std::vector<std::string> DataUser::createNewDatabase(int now) {
  std::vector<std::string> flags;
  // Written once: nothing of it stays unless all of it is committed, and so are its flags.
  userdb::Session session(getDatabasePath());
  if (sqliteCreateTable8(now)) flags.push_back(stepFlag(kAlbumStep));
  sqliteCreateTable(now);
  for (int step = kFirstStep; step <= kLastStep; ++step) {
    // Already run ahead of the base tables. If it failed there, its flag is missing from the
    // result and prepareDatabase tries it once more.
    if (step == kAlbumStep) continue;
    // The base tables already hold what steps 10 and 13 would bring.
    if (step == 10 || step == 13 || runSchemaStep(step, now)) flags.push_back(stepFlag(step));
  }
  // These eight correct rows written by earlier versions. A new database has none, so they are
  // flagged without being run.
  for (int repair = 1; repair <= 8; ++repair) flags.push_back(repairFlag(repair));
  // With true, migrateStoryData moves no progress and only writes its marker row. Once the
  // tutorial is over this is left out, and prepareDatabase decides about repair 9 later.
  if (!isTutorialEnd && !isDone(9) && migrateStoryData(true)) flags.push_back(repairFlag(9));
  if (!isDone(10) && addPartyDataToEight()) flags.push_back(repairFlag(10));
  flags.push_back(repairFlag(11));
  flags.push_back("SAVED_MIGRATE_USER_MUSIC_IS_END");
  // Without a session every operation wrote on its own connection, as always.
  if (session.isOpen() && !session.commit()) {
    engine::logError("new database: the commit failed; nothing of it was kept");
    return {};
  }
  return flags;
}

void DataUser::markRepairsDone() {
  // Sets the flags without running a single repair, so prepareDatabase will skip all twelve from
  // then on.
  for (int repair = 1; repair <= kLastRepair; ++repair) markDone(repair);
}

// Returns the numbers of the schema steps that failed, empty when none did. Repairs that fail are
// not listed; they only stay unmarked.
std::vector<int> DataUser::prepareDatabase(bool newDatabase) {
  const int now = static_cast<int>(usertime::now());
  std::vector<int> failed;
  if (newDatabase) {
    // A file that cannot be read is never deleted: it stays beside the new one.
    if (sqliteIsReadable()) {
      deleteSqliteFile();
    } else {
      keepBrokenSqliteFile();
    }
    AppData::setString("accessToken", "");
    AppData::setString("secretToken", "");
    // Set only after createNewDatabase has returned, and so after its commit. Flags set earlier
    // could claim steps whose tables were rolled back.
    for (const std::string& flag : createNewDatabase(now)) AppData::setBool(flag, true);
  }

  // For a new database this loop picks up only the steps that got no flag above. A failed step
  // does not stop the later ones, so a step must not count on all earlier ones having succeeded.
  for (int step = kFirstStep; step <= kLastStep; ++step) {
    if (AppData::getBool(stepFlag(step))) continue;
    if (!runSchemaStep(step, now)) {
      failed.push_back(step);
      continue;
    }
    AppData::setBool(stepFlag(step), true);
    // Happens only in the pass where step 8 succeeds here. A new database that already flagged the
    // step skips the copy, as it has no old album.
    if (step == kAlbumStep) userAlbumToAlbum2();
  }
  // Repair 2 has no work of its own; only its flag is still set.
  repairOnce(2, [] { return true; });
  // Marked before it runs, unlike most repairs, because checkFullComboCountByMaxCombo adds one to
  // the count on every run. Marking afterwards would let an interrupted pass add a second time.
  if (!isDone(3)) {
    markDone(3);
    checkFullComboCountByMaxCombo();
  }
  // Both checks run at each start until the flag is set elsewhere, so they have to tolerate being
  // repeated.
  if (!isDone(4)) {
    // Marked by the title flow once the server has the counts.
    checkCardLimitOver();
    checkCardData1();
  }
  // No result of the deletion is looked at, so this repair counts as done as soon as it has run.
  repairOnce(5, [this] {
    userChara_delete_by_status();
    return true;
  });
  repairOnce(6, [this] { return checkCardData2(); });
  // One flag covers both halves, and the second runs only if the first returned true. They address
  // stages by the old story numbers, so they have to come before repair 9, which renumbers the
  // stories.
  repairOnce(7, [this] { return resetStoryData1() && resetStoryData2(); });
  repairOnce(8, [this] { return checkCardData3(); });
  // Kept as a lambda because it is called twice below. For repairs that succeeded the first time,
  // the second call does nothing.
  const auto cardRepairs = [this] {
    repairOnce(11, [this] { return checkCardData4(); });
    repairOnce(12, [this] { return checkCardData5(); });
  };
  cardRepairs();
  // Leaves before the user status is set and before repairs 1, 9 and 10. Those stay unmarked and
  // run at a later start, when this setting is off.
  if (AppData::getBool("isMigrationDo")) return failed;

  engine::log("DataUser::getInstance()->setUserStatus()");
  setUserStatus();
  engine::log("DataUser::getInstance()->setUserRankData()");
  setUserRankData();
  // Marked first so that an interrupted conversion is not applied to the same balance again.
  if (!isDone(1)) {
    markDone(1);
    candyToFreeCandyForPurchase();
  }
  repairOnce(9, [this] { return migrateStoryData(false); });
  repairOnce(10, [this] { return addPartyDataToEight(); });
  // Tried again with the status loaded, should the first try have failed.
  cardRepairs();
  return failed;
}

bool DataUser::checkCardData1() {
  const int start = AppData::getInt("savedChechedIndex1");
  const std::string zone = AppData::getString("timeZone");
  const bool japanese = zone == "JST" || zone == "+0900";
  // The window includes its start and excludes its end, and applies only when the stored zone is
  // Japanese: a card created at 19:00 that evening is inside, one created at exactly 20:40 is not.
  const int64_t from = localTime(2016, 9, 25, 18, 8);
  const int64_t to = localTime(2016, 9, 25, 20, 40);
  auto inWindow = [&](const FieldMap& card) {
    const int64_t created = fieldOf(card, "SYSTEM_FIRST_TIME").asInt();
    return japanese && created >= from && created < to;
  };
  int count = 0, sold = 0, mixed = 0;
  for (const FieldMap& card : userChara_get_all()) {
    if (!inWindow(card)) continue;
    ++count;
    const int status = fieldOf(card, "SYSTEM_STATUS").asInt();
    // The comparison adds 1 or 0. The total above counts every card in the window, so cards of
    // other statuses appear in it but in neither of these two.
    sold += status == 1;
    mixed += status == 2;
  }
  AppData::setInt("SAVED_1_2_4_ISSUE_CARD_COUNT", count);
  AppData::setInt("SAVED_1_2_4_ISSUE_CARD_SOLD_COUNT", sold);
  AppData::setInt("SAVED_1_2_4_ISSUE_CARD_MIXED_COUNT", mixed);

  const FieldMapList owned = userChara_get();
  DataMaster* master = DataMaster::getInstance();
  for (int index = start; index < static_cast<int>(owned.size()); ++index) {
    FieldMap card = owned[index];
    const int charaId = fieldOf(card, "CHARA_ID").asInt();
    if (charaId == 174 && fieldOf(card, "GIRL_NO").asInt() == 4) {
      card["GIRL_NO"] = "6";
      userChara_update(card, true);
    }
    if (isOldIssueCard(charaId) || inWindow(card)) {
      // The party slot is refilled before the row is deleted, while the card can still be found by
      // its ID; otherwise the slot would keep pointing at a card that no longer exists.
      takeOutOfParties(*this, fieldOf(card, "ID").asString(), owned);
      userChara_delete({fieldOf(card, "ID").asInt()});
    } else if (fieldOf(card, "STATUS").asInt() == 1) {
      // The expected PERFORM is worked out afresh from the master data for the card's level and
      // skill level. For example, 1000 plus an EVO_LOVE_PERFORM_UP of 50 on an awakened card gives
      // 1050, and a stored 1000 is corrected. Equal values cause no write.
      const FieldMap fresh = master->getInitialCharaData(charaId, 1, fieldOf(card, "LEVEL").asInt(),
                                                         fieldOf(card, "SKILL_LEVEL").asInt());
      int perform = fieldOf(fresh, "PERFORM").asInt();
      if (fieldOf(card, "AWAKE_STATUS").asInt() == 1) {
        perform += fieldOf(master->getCharaData(charaId), "EVO_LOVE_PERFORM_UP").asInt();
      }
      if (perform != fieldOf(card, "PERFORM").asInt()) {
        card["PERFORM"] = std::to_string(perform);
        userChara_update(card, true);
      }
    }
    AppData::setInt("savedChechedIndex1", index + 1);
  }
  userAlbum_delete({150, 151});
  return true;
}

namespace {

// Moves the owned cards of the given master cards shown as one girl to another.
bool moveGirl(DataUser& user, std::initializer_list<int> charaIds, int fromGirl, int toGirl) {
  for (FieldMap card : user.userChara_get()) {
    const int charaId = fieldOf(card, "CHARA_ID").asInt();
    bool match = false;
    for (const int id : charaIds) match = match || id == charaId;
    if (!match || fieldOf(card, "GIRL_NO").asInt() != fromGirl) continue;
    card["GIRL_NO"] = std::to_string(toGirl);
    user.userChara_update(card, true);
  }
  return true;
}

}  // namespace

bool DataUser::checkCardData2() { return moveGirl(*this, {188}, 2, 8); }

bool DataUser::checkCardData3() {
  constexpr int kCard = 290;
  const FieldMap master = DataMaster::getInstance()->getCharaData(kCard);
  for (FieldMap card : userChara_get()) {
    if (fieldOf(card, "CHARA_ID").asInt() != kCard) continue;
    // Level 1 gives the initial value, hence the minus one. With an initial 100 and 5 per level,
    // level 11 gives 100 + 5 * 10 = 150, before the two bonuses below. Because the total is
    // recomputed and not added to the stored value, a second run changes nothing.
    int visual = fieldOf(master, "VISUAL_INIT").asInt() +
                 fieldOf(master, "VISUAL_LVUP").asInt() * (fieldOf(card, "LEVEL").asInt() - 1);
    if (fieldOf(card, "STATUS").asInt() == 1) visual += fieldOf(master, "EVO_VISUAL_UP").asInt();
    if (fieldOf(card, "AWAKE_STATUS").asInt() == 1) visual += fieldOf(master, "EVO_LOVE_VISUAL_UP").asInt();
    if (visual == fieldOf(card, "VISUAL").asInt()) continue;
    card["VISUAL"] = std::to_string(visual);
    userChara_update(card, true);
  }
  return true;
}

bool DataUser::checkCardData4() { return moveGirl(*this, {459, 460}, 1, 8); }

// Owned copies of this card may not exceed the pieces granted by its presents. With 2 pieces
// granted and 3 copies owned, the first two in list order stay and the third is deleted; with no
// such present, every copy goes.
bool DataUser::checkCardData5() {
  constexpr int kCard = 382;
  int granted = 0;
  for (const FieldMap& present : userPresent_get_non_status(2, kCard)) {
    engine::log("present of card %d: ID %s, %s pieces", kCard, fieldOf(present, "ID").asString().c_str(),
                fieldOf(present, "ITEM_NUM").asString().c_str());
    granted += fieldOf(present, "ITEM_NUM").asInt();
  }
  std::vector<int> extra;
  int kept = 0;
  for (const FieldMap& card : userChara_get()) {
    if (fieldOf(card, "CHARA_ID").asInt() != kCard) continue;
    if (kept < granted) {
      ++kept;
    } else {
      extra.push_back(fieldOf(card, "ID").asInt());
    }
  }
  if (!extra.empty()) userChara_delete(extra);
  return true;
}

void DataUser::userAlbumToAlbum2() {
  // This loop must come first: it writes both maximum marks as 0, which would wipe out marks that
  // the second loop derives from the owned cards.
  for (const FieldMap& old : userAlbumOld_get()) {
    userAlbum_update({{"CHARA_ID", fieldOf(old, "CHARA_ID")}, {"STATUS", fieldOf(old, "STATUS")},
                      {"STATUS_EVO_LV_MAX", "0"}, {"STATUS_EVO_LOVE_MAX", "0"}});
  }
  for (const FieldMap& card : userChara_get()) {
    if (fieldOf(card, "STATUS").asInt() != 1) continue;
    // Reaching either maximum is enough, so a card at its top level with little love is still
    // passed on.
    if (fieldOf(card, "LEVEL").asInt() >= fieldOf(card, "EVO_LEVEL_MAX").asInt() ||
        fieldOf(card, "LOVE").asInt() >= fieldOf(card, "EVO_SINMITSU_MAX").asInt()) {
      userAlbumCheckAndUpdate(card);
    }
  }
}

// Guarded by its own marker row in the database as well as by the settings flag. A second pass
// would do damage: story 8 becomes 5, and running again would take that 5 for an old story and
// reset it to story 3, stage 1.
bool DataUser::migrateStoryData(bool newDatabase) {
  FieldMap marker = userLogData_get(kMigrationSlot);
  if (marker.empty()) {
    const std::string now = usertime::nowText();
    marker = {{"ID", std::to_string(kMigrationSlot)}, {"SYSTEM_FIRST_TIME", now}, {"SYSTEM_ACCESS_TIME", now}};
    for (int i = 1; i <= 10; ++i) marker["VALUE_" + std::to_string(i)] = "0";
    userLogData_insert(marker);
  }
  if (fieldOf(marker, "VALUE_1").asInt() != 0) return true;
  // A new database has no progress to move, so only the marker is set below.
  if (!newDatabase) {
    DataMaster* master = DataMaster::getInstance();
    FieldMap progress = userMainStoryProgress_get();
    userMainStoryProgressBak_insert(progress);
    int story = fieldOf(progress, "CURRENT_STORY").asInt();
    int stage = fieldOf(progress, "CURRENT_STAGE").asInt();
    // Stories above 5 move down by three, so 6 becomes 3 and 9 becomes 6, with the stage kept.
    // Anyone at story 5 or earlier restarts at story 3, stage 1.
    if (story > 5) {
      story -= 3;
    } else {
      story = 3;
      stage = 1;
    }
    progress["CURRENT_STORY"] = std::to_string(story);
    progress["CURRENT_STAGE"] = std::to_string(stage);
    // Looked up with the new numbers, since the master ID belongs to the story and stage pair and
    // has to change with them.
    progress["CURRENT_ID"] = std::to_string(fieldOf(master->getMainStory(story, stage), "ID").asInt());
    userMainStoryProgress_update(progress);

    // This list, read before anything is deleted, feeds the backup, the deletion and the rewriting
    // below.
    const FieldMapList statuses = userMainStoryStatus_get();
    for (const FieldMap& row : statuses) userMainStoryStatusBak_insert(row);
    auto& files = engine::FileUtils::getInstance();
    // All old rows go before any is written back. Old story 6 returns as story 3, and writing it
    // earlier would put it beside the old row of story 3.
    for (const FieldMap& row : statuses) {
      userMainStoryStatus_delete(row);
      const int rowStory = fieldOf(row, "STORY_ID").asInt();
      // Only stories up to 5 lose their file, for instance main_4_2/main_4_2.acb; the files of
      // later stories stay.
      if (rowStory > 5) continue;
      const std::string name = "main_" + std::to_string(rowStory) + "_" + fieldOf(row, "STAGE_ID").asString();
      const std::string path = files.getWritablePath() + "resource/story/" + name + "/" + name + ".acb";
      if (files.isFileExist(path)) {
        engine::log("DELETE ACB : %s", path.c_str());
        files.removeFile(path);
      }
    }
    for (FieldMap row : statuses) {
      const int rowStory = fieldOf(row, "STORY_ID").asInt();
      if (rowStory <= 5) continue;
      const int rowStage = fieldOf(row, "STAGE_ID").asInt();
      row["STORY_ID"] = std::to_string(rowStory - 3);
      row["ID"] = std::to_string(fieldOf(master->getMainStory(rowStory - 3, rowStage), "ID").asInt());
      userMainStoryStatus_insert(row);
    }
    for (const FieldMap& stageRow : master->getMainStory()) {
      const int s = fieldOf(stageRow, "STORY").asInt();
      const int st = fieldOf(stageRow, "STAGE").asInt();
      // The lowest shifted story is 6 - 3 = 3, so stories 1 and 2 get no rows from the loop above
      // and are filled in from the master data.
      if (s != 1 && s != 2) continue;
      // A status of -1 stands for a stage without a row; stages that have one are left alone.
      if (fieldOf(userMainStoryStatus_get(s, st), "STATUS").asInt() != -1) continue;
      engine::log("#11-1 ストーリーのステータスが存在していないので新規作成  %d - %d", s, st);
      const std::string now = usertime::nowText();
      // Stages 1 to 3 of story 1 start with status 3 and all others with 1, so 1-3 gets 3, while
      // 1-4 and 2-1 get 1.
      userMainStoryStatus_insert({{"ID", std::to_string(fieldOf(stageRow, "ID").asInt())},
                                  {"STORY_ID", std::to_string(s)},
                                  {"STAGE_ID", std::to_string(st)},
                                  {"STATUS", s == 1 && st <= 3 ? "3" : "1"},
                                  {"SYSTEM_FIRST_TIME", now},
                                  {"SYSTEM_ACCESS_TIME", now}});
    }
  }
  marker["VALUE_1"] = "1";
  userLogData_update(marker);
  return true;
}

bool DataUser::resetStoryData1() {
  FieldMap status = userMainStoryStatus_get(6, 10);
  // Only a status above 1 is lowered, so a missing row is not created. The numbers are those from
  // before the renumbering, where story 6 is what later becomes story 3.
  if (fieldOf(status, "STATUS").asInt() > 1) {
    status["STATUS"] = "1";
    userMainStoryStatus_update(status);
  }
  return true;
}

bool DataUser::resetStoryData2() {
  for (const FieldMap& group : userMainStoryStatus_getgrouping()) {
    if (fieldOf(group, "COUNT").asInt() <= 1) continue;
    const FieldMapList rows =
        userMainStoryStatus_getmulti(fieldOf(group, "STORY_ID").asInt(), fieldOf(group, "STAGE_ID").asInt());
    // Starts at 1 so that the first row of each story and stage survives; a group of three loses
    // its second and third.
    for (size_t i = 1; i < rows.size(); ++i) userMainStoryStatus_delete(rows[i]);
  }
  return true;
}

// Moves the current position on by at most one stage per call, and only if the current stage has a
// status above 0. At the last stage there is no next one, and the position stays.
void DataUser::checkStoryProgress() {
  FieldMap progress = userMainStoryProgress_get();
  const int id = fieldOf(progress, "CURRENT_ID").asInt();
  const int story = fieldOf(progress, "CURRENT_STORY").asInt();
  const int stage = fieldOf(progress, "CURRENT_STAGE").asInt();
  // An absent row and one that is all zeros both mean there is no position to advance from.
  if (progress.empty() || (id == 0 && story == 0 && stage == 0)) return;
  if (fieldOf(userMainStoryStatus_get(story, stage), "STATUS").asInt() <= 0) return;
  const FieldMap next = DataMaster::getInstance()->getNextMainStory(story, stage);
  if (next.empty()) return;
  const int nextStory = fieldOf(next, "STORY").asInt();
  const int nextStage = fieldOf(next, "STAGE").asInt();
  if (nextStory == story && nextStage == stage) return;
  progress["CURRENT_ID"] = std::to_string(fieldOf(next, "ID").asInt());
  progress["CURRENT_STORY"] = std::to_string(nextStory);
  progress["CURRENT_STAGE"] = std::to_string(nextStage);
  userMainStoryProgress_update(progress);
}

void DataUser::userMainStoryProgressBak_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userMainStoryProgressBak(") + kProgressColumns + ")VALUES(?,?,?,?,?,?,?,?,?,?,?)",
          userdb::textBinds(row, {"ID", "CURRENT_ID", "CURRENT_STORY", "CURRENT_STAGE", "IS_CLEAR", "USER_OPEN_EXP",
                                  "USER_OPEN_DISC_NUM", "USER_BATTLE_SCORE", "GAIN_OPEN_EXP", "GAIN_OPEN_DISC_NUM",
                                  "GAIN_BATTLE_SCORE"}));
}

void DataUser::userMainStoryStatusBak_insert(const FieldMap& row) {
  userdb::Connection db;
  db.exec(std::string("INSERT INTO userMainStoryStatusBak(") + kStatusColumns + ")VALUES(?,?,?,?,?,?)", statusBinds(row));
}

FieldMap DataUser::userMainStoryProgressBak_get() {
  userdb::Connection db;
  const FieldMapList rows = db.query(
      std::string("SELECT ") + kProgressColumns + " FROM userMainStoryProgressBak WHERE ID != ? LIMIT 1", {"0"});
  return rows.empty() ? FieldMap{} : rows.back();
}

FieldMapList DataUser::userMainStoryStatusBak_get() {
  userdb::Connection db;
  // The condition compares '1' with the bound "0", so it holds for every row and the whole backup
  // is read.
  return db.query(std::string("SELECT ") + kStatusColumns + " FROM userMainStoryStatusBak WHERE '1' != ?", {"0"});
}

FieldMapList DataUser::userAlbumOld_get() {
  userdb::Connection db;
  // Only these two columns are carried over; userAlbumToAlbum2 supplies the two maximum marks
  // itself.
  return db.query("SELECT CHARA_ID,STATUS FROM userAlbum WHERE '1' != ? ", {"0"});
}

FieldMap DataUser::userMainStoryProgress_get_old() {
  userdb::Connection db;
  const FieldMapList rows = db.query(
      std::string("SELECT ") + kProgressColumns + " FROM userMainStoryProgressOld WHERE ID != ? LIMIT 1", {"0"});
  return rows.empty() ? FieldMap{} : rows.back();
}
