// Sub items, time-limited items, plates and the live's item drop draw.
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Random.h"

namespace mr = masterrows;

namespace {
constexpr const char* kSubItemFile = "master_sub_item.json";
constexpr const char* kTimeLimitFile = "master_time_limit_item.json";
}  // namespace

// The master_sub_item table describes the items themselves; their details lie in separate files,
// one for each SYSTEM value.
const FieldMapList& DataMaster::getSubItemData() { return shared(kSubItemFile); }
FieldMap DataMaster::getSubItemData(int id) { return mr::firstRow(*table(kSubItemFile), mr::keyIs("ID", id)); }

FieldMapList DataMaster::getSubItemDataBySystemId(int system) {
  return mr::rowsWhere(*table(kSubItemFile), mr::keyIs("SYSTEM", system));
}

FieldMap DataMaster::getRandomSubItemByRarePer(int percent) {
  const int rare = static_cast<int>(engine::Random::next() % 100) <= percent ? 1 : 0;
  // Among the rows with the chosen flag each is equally likely; no weight column is involved,
  // unlike in getItemByTable.
  return mr::uniformPick(mr::rowsWhere(*table(kSubItemFile), mr::keyIs("PLAY_RARE_FRAG", rare)));
}

// The system number is part of the file name, so system 3 reads master_sub_item_detail3.json.
const FieldMapList& DataMaster::getSubItemDetails(int system) {
  return shared(mr::fileName("master_sub_item_detail%d.json", system));
}

// An id has meaning only within its system: the same id under another system is looked up in a
// different file.
FieldMap DataMaster::getSubItemDetail(int system, int id) {
  return mr::firstRow(*table(mr::fileName("master_sub_item_detail%d.json", system)), mr::keyIs("ID", id));
}

const FieldMapList& DataMaster::getMainItem() { return shared("master_main_item.json"); }
FieldMap DataMaster::getMainItem(int id) { return mr::firstRow(*table("master_main_item.json"), mr::keyIs("ID", id)); }

const FieldMapList& DataMaster::getTimeLimitItemData() { return shared(kTimeLimitFile); }
FieldMap DataMaster::getTimeLimitItemData(int id) { return mr::firstRow(*table(kTimeLimitFile), mr::keyIs("ID", id)); }

// Time-limited items follow the same scheme as sub items, with a separate set of detail files by
// system number.
const FieldMapList& DataMaster::getTimeLimitItemDetails(int system) {
  return shared(mr::fileName("master_time_limit_item_detail%d.json", system));
}

FieldMap DataMaster::getTimeLimitItemDetail(int system, int id) {
  return mr::firstRow(*table(mr::fileName("master_time_limit_item_detail%d.json", system)), mr::keyIs("ID", id));
}

const FieldMapList& DataMaster::getPlate() { return shared("master_plate.json"); }
FieldMap DataMaster::getPlateItemData(int id) { return mr::firstRow(*table("master_plate.json"), mr::keyIs("ID", id)); }

// Several drop tables share one sheet and are told apart by ID. Rows with a PER of 0 or less are
// left out here, so they never reach the draw.
FieldMapList DataMaster::getItemsByTableId(int tableId, const std::string& sheet) {
  return mr::rowsWhere(*table(mr::fileName("master_%s.json", sheet)), [tableId](const FieldMap& row) {
    return mr::intOf(row, "ID") == tableId && mr::intOf(row, "PER") > 0;
  });
}

// Goes through three tables: the row and difficulty give a table id, that id selects the
// candidates in the sheet, and the drawn candidate names a sub item.
FieldMap DataMaster::getItemByTable(int row, int difficulty, const std::string& sheet) {
  // The row is a position in the file, not a key, so inserting a line there shifts the drops of
  // all rows after it.
  const FieldMap band = mr::rowAt(*table("master_gain_level_itemtable.json"), row);
  if (band.empty()) return {};
  // The cell holds a table id, not an amount. If row 2 has 14 in the column for this difficulty,
  // the draw runs over the rows of the sheet with ID 14.
  const int tableId = mr::intOf(band, mr::difficultyColumn(difficulty, mr::kGainColumns));
  const FieldMap drawn = mr::weightedDraw(getItemsByTableId(tableId, sheet));
  // An empty draw, for example when no row of the sheet has this id, gives an empty map, the same
  // answer as for an unknown row.
  return drawn.empty() ? FieldMap{} : getSubItemData(mr::intOf(drawn, "ITEM_ID"));
}
