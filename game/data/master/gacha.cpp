// Gachas on offer, weighted card draws, step-up and scratch steps, scouts.
#include <algorithm>
#include <cmath>
#include <set>

#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace mr = masterrows;

namespace {

constexpr const char* kGachaFile = "master_gacha_main.json";
constexpr const char* kScoutFile = "master_scout_main.json";
// Seconds in an hour, as 64 bits so that the FROM_INSTALL product below is computed in 64 bits
// too.
constexpr int64_t kHour = 3600;

// A gacha whose start fields are all zero has no time window and is on offer at any time.
bool onOfferByWindow(const FieldMap& gacha, int64_t now) {
  return mr::allStartFieldsZero(gacha) || mr::isOpenNow(gacha, now);
}

// The step the next draw falls into; the last step with "IS_OVER" when every step is used up.
FieldMap currentStep(const FieldMapList& steps, size_t draws, bool markOver) {
  if (steps.empty()) return {};
  // Holds the number of the coming draw, counted from 1, and is reduced by the size of each step
  // until it falls inside one. With steps of 3 and 2 and 4 draws made, 5 becomes 2 and then 0, so
  // the second step applies. After 5 draws, 6 ends at 1 and both steps are used up.
  int64_t next = static_cast<int64_t>(draws) + 1;
  for (const FieldMap& step : steps) {
    const int count = mr::intOf(step, "ENABLE_COUNT");
    next -= count;
    // A step with ENABLE_COUNT 0 has no limit: once reached it is always the answer, and steps
    // listed after it are never used.
    if (next < 1 || count == 0) return step;
  }
  // Copied so that the mark goes into the returned row only.
  FieldMap last = steps.back();
  if (markOver) last["IS_OVER"] = 1;
  return last;
}

bool limitsRunning(int scoutType) { return scoutType == 1 || scoutType == 2; }

// Takes the rows by value, so the shared table keeps its own order. The stable sort leaves rows
// with equal ORDER as they stand in the table.
FieldMapList sortedByOrder(FieldMapList rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const FieldMap& a, const FieldMap& b) {
    return mr::intOf(a, "ORDER") < mr::intOf(b, "ORDER");
  });
  return rows;
}

}  // namespace

const FieldMapList& DataMaster::getGachaData() { return shared(kGachaFile); }
FieldMap DataMaster::getGachaData(int id) { return mr::firstRow(*table(kGachaFile), mr::keyIs("ID", id)); }

// Passing false does not list the closed gachas; it returns the rows whose ID is 0.
FieldMapList DataMaster::getGachaData(bool open) {
  const Table rows = table(kGachaFile);
  if (!open) return mr::rowsWhere(*rows, mr::keyIs("ID", 0));
  const int64_t now = engine::Clock::now();
  // Allows one gacha for each GACHA_TYPE. The table is walked from the back, so the later row
  // wins: with types 0, 1, 1 all on offer, the result is the third row followed by the first.
  std::set<int> takenTypes;
  FieldMapList result;
  for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
    const int type = mr::intOf(*row, "GACHA_TYPE");
    // Types of 2 and above are left to getEventGachaData, so no gacha appears in both lists.
    if (mr::intOf(*row, "ID") <= 0 || type > 1 || !onOfferByWindow(*row, now)) continue;
    if (takenTypes.insert(type).second) result.push_back(*row);
  }
  return result;
}

FieldMapList DataMaster::getEventGachaData() {
  const int64_t now = engine::Clock::now();
  const int64_t firstStart = fieldOf(user()->userInfo_get(), "SYSTEM_FIRST_TIME").asInt();
  const Table rows = table(kGachaFile);
  FieldMapList result;
  for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
    const int id = mr::intOf(*row, "ID");
    const int type = mr::intOf(*row, "GACHA_TYPE");
    if (id < 1 || type < 2) continue;
    // Drops a step-up gacha that has no step rows. One whose steps are all used up stays, because
    // its current step is then the last row marked IS_OVER, which is not empty.
    if (type == 2 && getStepUpGachaCurrentStep(id).empty()) continue;
    const int fromInstall = mr::optionalIntOf(*row, "FROM_INSTALL");
    // A non-zero FROM_INSTALL replaces the calendar window with a period counted from the player's
    // SYSTEM_FIRST_TIME. A value of 24 keeps the gacha on offer up to and including 86400 seconds
    // after it.
    const bool onOffer = fromInstall != 0 ? now <= firstStart + fromInstall * kHour : onOfferByWindow(*row, now);
    if (onOffer) result.push_back(*row);
  }
  return result;
}

// The sheet name comes from the gacha row and completes the file name, so a sheet called "x" is
// read from master_x.json.
const FieldMapList& DataMaster::getGachaDetail(const std::string& sheet) {
  return shared(mr::fileName("master_%s.json", sheet));
}

FieldMap DataMaster::getGachaResult(int gachaId, int kind) {
  const FieldMap gacha = getGachaData(gachaId);
  if (gacha.empty()) return {};
  // Kind 1 draws from the sheet named in SHEET_DAILY, any other kind from SHEET.
  return mr::weightedDraw(getGachaDetail(mr::textOf(gacha, kind == 1 ? "SHEET_DAILY" : "SHEET")));
}

FieldMap DataMaster::getGachaResultRareSet(int gachaId, int rare) {
  const FieldMap gacha = getGachaData(gachaId);
  if (gacha.empty()) return {};
  const FieldMapList sheet = getGachaDetail(mr::textOf(gacha, "SHEET"));
  // The rarity is not taken from the sheet but looked up in the card data through the ID of each
  // row.
  const FieldMapList ofRarity = mr::rowsWhere(sheet, [this, rare](const FieldMap& row) {
    return mr::intOf(getCharaData(mr::intOf(row, "ID")), "RARE") == rare;
  });
  // If the sheet holds no card of the wanted rarity, the draw falls back to the full sheet, so the
  // result may then have a different rarity.
  return mr::weightedDraw(ofRarity.empty() ? sheet : ofRarity);
}

FieldMap DataMaster::getGachaResultSrSet(int gachaId) { return getGachaResultRareSet(gachaId, 3); }

FieldMapList DataMaster::getStepUpGachaDetail(int id) {
  return mr::rowsWhere(*table("master_gacha_type2_detail.json"), mr::keyIs("ID", id));
}

FieldMap DataMaster::getStepUpGachaCurrentStep(int id) {
  // The progress is the number of draw records the player has for this gacha id; nothing else
  // stores the current step.
  return currentStep(getStepUpGachaDetail(id), user()->userGacha_get(id).size(), true);
}

FieldMap DataMaster::getScratchGachaMain(int id) {
  return mr::firstRow(*table("master_gacha_type3_main.json"), mr::keyIs("ID", id));
}

FieldMapList DataMaster::getScratchGachaDetail(int id) {
  return mr::rowsWhere(*table("master_gacha_type3_detail.json"), mr::keyIs("ID", id));
}

FieldMap DataMaster::getScratchGachaCurrentStep(int id) {
  // Unlike the step-up gacha, a finished scratch gacha returns its last step without the IS_OVER
  // mark.
  return currentStep(getScratchGachaDetail(id), user()->userGacha_get(id).size(), false);
}

const FieldMapList& DataMaster::getScratchGachaReward(const std::string& name) {
  return shared(mr::fileName("master_%s.json", name));
}

FieldMap DataMaster::getStampGachaMain(int id) {
  return mr::firstRow(*table("master_gacha_type4_main.json"), mr::keyIs("ID", id));
}

const FieldMapList& DataMaster::getScoutMaster() { return shared(kScoutFile); }
FieldMap DataMaster::getScoutData(int id) { return mr::firstRow(*table(kScoutFile), mr::keyIs("ID", id)); }

bool DataMaster::canScoutOpen(int id) {
  // Scout types other than 1 and 2 are free of the limit and may start without a look at the
  // history.
  if (!limitsRunning(mr::optionalIntOf(getScoutData(id), "TYPE"))) return true;
  const FieldMap running = mr::firstRow(user()->userScoutHistory_get(), mr::keyIs("STATUS", 1));
  if (running.empty()) return true;
  // The history row names its scout in MID, and the type has to be fetched from the master row.
  return !limitsRunning(mr::optionalIntOf(getScoutData(mr::intOf(running, "MID")), "TYPE"));
}

int DataMaster::getScoutShorteningJewel(double seconds) {
  // Begun minutes count as whole ones: 61 seconds become 2 minutes, so a row with TIME 2 qualifies
  // and one with TIME 3 does not.
  const int minutes = static_cast<int>(std::ceil(seconds / 60.0));
  // Takes the last fitting row in table order, which is the closest one as long as TIME rises down
  // the table. Without a fitting row the price is 0.
  const FieldMap row = mr::lastRow(*table("master_scout_shortening.json"),
                                   [minutes](const FieldMap& r) { return mr::intOf(r, "TIME") <= minutes; });
  return row.empty() ? 0 : mr::intOf(row, "JEWEL");
}

FieldMapList DataMaster::getOpeningScoutData() {
  const int64_t now = engine::Clock::now();
  const FieldMapList history = user()->userScoutHistory_get();
  FieldMapList result;
  // Each scout is a copy, so the player's state can be added to it without touching the master
  // table.
  for (FieldMap scout : sortedByOrder(getScoutMaster())) {
    // Sets the defaults first, so scouts that are not running have the same keys as those that
    // are.
    for (const char* key : {"IS_USER_SET", "TIME_OVER_BUT_USER_SET", "OPEN_TIME", "STATUS", "HISTORY_ID", "IS_USE_JEWEL"}) {
      scout[key] = "0";
    }
    const int id = mr::intOf(scout, "ID");
    const FieldMap running = mr::firstRow(history, mr::keysAre("MID", id, "STATUS", 1));
    if (!running.empty()) {
      scout["IS_USER_SET"] = "1";
      scout["OPEN_TIME"] = fieldOf(running, "OPEN_TIME");
      scout["STATUS"] = fieldOf(running, "STATUS");
      scout["HISTORY_ID"] = fieldOf(running, "ID");
      scout["IS_USE_JEWEL"] = fieldOf(running, "IS_USE_JEWEL").asInt();
    }
    if (mr::isOpenNow(scout, now) || mr::startYearIsZero(scout)) {
      engine::log("【%s】開催中", mr::textOf(scout, "NAME").c_str());
    } else if (!running.empty()) {
      // A scout whose period is over stays in the list while the player still has it running, and
      // this flag tells it apart from one on offer. Closed scouts without a running entry are
      // dropped below.
      scout["TIME_OVER_BUT_USER_SET"] = "1";
    } else {
      continue;
    }
    result.push_back(std::move(scout));
  }
  return result;
}
