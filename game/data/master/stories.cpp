// Story stages of every family, their scripts, chapter titles and login-day openings.
#include <algorithm>

#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"

namespace mr = masterrows;

namespace {

constexpr const char* kMainFile = "master_main_new_story.json";
constexpr const char* kPersonalFile = "master_personal_story.json";
constexpr const char* kEventFile = "master_event_story.json";
constexpr const char* kSideFile = "master_side_story.json";
constexpr const char* kCardStoryFile = "master_card_story.json";

// A finish date counts only when year, month and day are all nonzero. A row with FIN_MONTH 0, for
// example, has no end, so the day-open lists keep showing it once it has started.
bool finIsSet(const FieldMap& row) {
  return mr::intOf(row, "FIN_YEAR") != 0 && mr::intOf(row, "FIN_MONTH") != 0 && mr::intOf(row, "FIN_DAY") != 0;
}

}  // namespace

const FieldMapList& DataMaster::getMainStory() { return shared(kMainFile); }

// Callers read an empty row as "no such stage"; getMainStoryDetail depends on that before it
// builds a file name.
FieldMap DataMaster::getMainStory(int story, int stage) {
  return mr::firstRow(*table(kMainFile), mr::keysAre("STORY", story, "STAGE", stage));
}

// The next stage is the following row of the table, not STAGE + 1, so the order of the rows in the
// file decides it and the result may belong to another story.
FieldMap DataMaster::getNextMainStory(int story, int stage) {
  const Table rows = table(kMainFile);
  const auto test = mr::keysAre("STORY", story, "STAGE", stage);
  for (size_t i = 0; i < rows->size(); ++i) {
    // The last row has no successor and is returned itself: with 50 rows, index 49 fails 49 + 1 <
    // 50 and gives row 49 again. An empty result therefore means that the pair was not found, not
    // that the story has ended.
    if (test((*rows)[i])) return (*rows)[i + 1 < rows->size() ? i + 1 : i];
  }
  return {};
}

FieldMapList DataMaster::getMainStoryList(int story, int maxStage) {
  const auto player = user();
  FieldMapList result;
  for (const FieldMap& stage : *table(kMainFile)) {
    // maxStage is inclusive: with maxStage 5, stage 5 is still looked up and stage 6 is not.
    if (mr::intOf(stage, "STORY") != story || mr::intOf(stage, "STAGE") > maxStage) continue;
    const FieldMap progress = player->userMainStoryStatus_get(story, mr::intOf(stage, "STAGE"));
    // A missing progress row becomes -1, the same value as a stored status of -1, and both keep
    // the stage out of the list. Status 0 is a real status and stays in.
    const int status = progress.empty() ? -1 : fieldOf(progress, "STATUS").asInt();
    if (status == -1) continue;
    // STATUS belongs to the player, so it goes on a copy and the master row stays as loaded.
    FieldMap row = stage;
    row["STATUS"] = status;
    result.push_back(std::move(row));
  }
  return result;
}

FieldMapList DataMaster::getMainStoryDetail(int story, int stage) {
  const FieldMap row = getMainStory(story, stage);
  // STORY_CSV fills the name of the script's own table. Without the empty check, an unknown stage
  // would ask for a table with no name in it.
  return row.empty() ? FieldMapList{} : *table(mr::fileName("master_%s.json", mr::textOf(row, "STORY_CSV")));
}

// Returns the reached chapters plus the first locked one as a preview. With story 3 and chapters 1
// to 6 in order, chapters 1 to 3 get IS_ENABLE 1, chapter 4 gets 0, and 5 and 6 are left out.
FieldMapList DataMaster::getChapterTitle(int story) {
  FieldMapList result;
  bool lockedShown = false;
  for (FieldMap chapter : *table("master_main_new_chapter.json")) {
    const bool reached = mr::intOf(chapter, "STORY") <= story;
    // This skips the row instead of ending the loop, so a reached chapter listed after a locked
    // one is still added.
    if (!reached && lockedShown) continue;
    lockedShown = lockedShown || !reached;
    chapter["IS_ENABLE"] = reached ? 1 : 0;
    result.push_back(std::move(chapter));
  }
  return result;
}

const FieldMapList& DataMaster::getPersonalStory() { return shared(kPersonalFile); }
FieldMap DataMaster::getPersonalStory(int id) { return mr::firstRow(*table(kPersonalFile), mr::keyIs("ID", id)); }

// Looks up by girl and stage, while the overload with one argument looks up by the row's own ID;
// the two numbers are not interchangeable.
FieldMap DataMaster::getPersonalStory(int girl, int stage) {
  return mr::firstRow(*table(kPersonalFile), mr::keysAre("GIRL", girl, "STAGE", stage));
}

FieldMapList DataMaster::getPersonalStoryList(int girl) { return mr::rowsWhere(*table(kPersonalFile), mr::keyIs("GIRL", girl)); }

FieldMapList DataMaster::getPersonalStoryDetail(int girl, int stage) {
  const FieldMap row = getPersonalStory(girl, stage);
  return row.empty() ? FieldMapList{} : *table(mr::fileName("master_%s.json", mr::textOf(row, "STORY_CSV")));
}

FieldMapList DataMaster::getPersonalStoryDayOpen() {
  // Time and rank are read once, so every row is judged against the same moment and the same rank.
  const int64_t now = engine::Clock::now();
  const int rank = user()->userRank();
  return mr::rowsWhere(*table("master_personal_story_dayopen.json"), [now, rank](const FieldMap& row) {
    // The rank and START bounds are inclusive and FIN is exclusive: a row is open at the very
    // second START gives and closed at the one FIN gives. The finish is compared only when
    // finIsSet accepts it.
    return rank >= mr::intOf(row, "RANK") && now >= mr::midnightOf(row, "START") &&
           (!finIsSet(row) || now < mr::midnightOf(row, "FIN"));
  });
}

// 0 is returned when the table has no row for that id and day, so a caller can't tell this from a
// row whose OPEN_ID is 0.
int DataMaster::getDayOpenDetailOpenId(int id, int day) {
  const FieldMap row = mr::firstRow(*table("master_dayopen_detail.json"), mr::keysAre("ID", id, "DAY", day));
  return row.empty() ? 0 : mr::intOf(row, "OPEN_ID");
}

const FieldMapList& DataMaster::getEventStory() { return shared(kEventFile); }
FieldMap DataMaster::getEventStory(int id) { return mr::firstRow(*table(kEventFile), mr::keyIs("ID", id)); }

FieldMap DataMaster::getEventStory(int eventId, int stage) {
  return mr::firstRow(*table(kEventFile), mr::keysAre("EVENT_ID", eventId, "STAGE", stage));
}

// Condenses the stage table to one row per event, in order of first appearance. Stages with
// EVENT_ID 7, 7, 9, 7 give {7, count 3} and {9, count 1}; the stages of an event need not be
// adjacent.
FieldMapList DataMaster::getEventStoryMain() {
  FieldMapList summary;
  for (const FieldMap& stage : *table(kEventFile)) {
    const int eventId = mr::intOf(stage, "EVENT_ID");
    const auto found = std::find_if(summary.begin(), summary.end(),
                                    [eventId](const FieldMap& row) { return mr::intOf(row, "EVENT_ID") == eventId; });
    if (found != summary.end()) {
      (*found)["STAGE_COUNT"] = mr::intOf(*found, "STAGE_COUNT") + 1;
    } else {
      // The first stage seen of an event opens its row with a count of 1; later ones only raise
      // it.
      summary.push_back({{"EVENT_ID", eventId}, {"STAGE_COUNT", 1}});
    }
  }
  return summary;
}

FieldMapList DataMaster::getEventStoryList(int eventId) { return mr::rowsWhere(*table(kEventFile), mr::keyIs("EVENT_ID", eventId)); }

FieldMapList DataMaster::getEventStoryDetail(int eventId, int stage) {
  const FieldMap row = getEventStory(eventId, stage);
  return row.empty() ? FieldMapList{} : *table(mr::fileName("master_%s.json", mr::textOf(row, "STORY_CSV")));
}

FieldMapList DataMaster::getEventStoryDayOpen() {
  const int64_t now = engine::Clock::now();
  const int rank = user()->userRank();
  return mr::rowsWhere(*table("master_event_story_dayopen.json"), [now, rank](const FieldMap& row) {
    // The same test as for personal stories, except that the bounds come from instantOf and not
    // midnightOf. Keep that difference when changing either list.
    return rank >= mr::intOf(row, "RANK") && now >= mr::instantOf(row, "START") &&
           (!finIsSet(row) || now < mr::instantOf(row, "FIN"));
  });
}

int DataMaster::getEventDayOpenDetailOpenId(int id, int day) {
  const FieldMap row = mr::firstRow(*table("master_event_dayopen_detail.json"), mr::keysAre("ID", id, "DAY", day));
  return row.empty() ? 0 : mr::intOf(row, "OPEN_ID");
}

const FieldMapList& DataMaster::getSideStoryMaster() { return shared("master_side_master.json"); }

FieldMapList DataMaster::getSideStoryChapter(int subId) {
  return mr::rowsWhere(*table("master_side_chapter.json"), mr::keyIs("SUB_ID", subId));
}

const FieldMapList& DataMaster::getSideStory() { return shared(kSideFile); }

// The stage must match as well as SUB_ID and STORY, because the overload without a stage shows
// that one pair can cover several rows.
FieldMap DataMaster::getSideStoryBySubIdAndStoryId(int subId, int story, int stage) {
  return mr::firstRow(*table(kSideFile), [=](const FieldMap& row) {
    return mr::intOf(row, "SUB_ID") == subId && mr::intOf(row, "STORY") == story && mr::intOf(row, "STAGE") == stage;
  });
}

FieldMapList DataMaster::getSideStoryBySubIdAndStoryId(int subId, int story) {
  return mr::rowsWhere(*table(kSideFile), mr::keysAre("SUB_ID", subId, "STORY", story));
}

FieldMapList DataMaster::getSideStoryDetail(int subId, int story, int stage) {
  const FieldMap row = getSideStoryBySubIdAndStoryId(subId, story, stage);
  return row.empty() ? FieldMapList{} : *table(mr::fileName("master_%s.json", mr::textOf(row, "STORY_CSV")));
}

const FieldMapList& DataMaster::getMemorialStoryData() { return shared(kCardStoryFile); }

FieldMap DataMaster::getMemorialStoryDataWithStoryIdSubId(int id, int subId) {
  return mr::firstRow(*table(kCardStoryFile), mr::keysAre("ID", id, "SUB_ID", subId));
}

bool DataMaster::isMemorialStoryExistsWithCardId(int cardId) {
  return mr::anyRow(*table(kCardStoryFile), mr::keyIs("CARD_ID", cardId));
}

// SUB_ID 1 stands for the whole story here, so a story appears once as long as it has exactly one
// such row, and not at all if it has none.
FieldMapList DataMaster::getMemorialStoryDataUnique() { return mr::rowsWhere(*table(kCardStoryFile), mr::keyIs("SUB_ID", 1)); }

// All details share one table and are filtered by ID and SUB_ID, unlike the other families, where
// each stage row names a table of its own.
FieldMapList DataMaster::getMemorialStoryDataDetail(int id, int subId) {
  return mr::rowsWhere(*table("master_card_story_detail.json"), mr::keysAre("ID", id, "SUB_ID", subId));
}

const FieldMapList& DataMaster::getProfileData() { return shared("master_profile.json"); }

FieldMap DataMaster::getProfileStand(int girlId) {
  return mr::firstRow(*table("master_profile_stand.json"), mr::keyIs("GIRL_ID", girlId));
}
