/*
 * Merges master and album rows into one list of entries and cuts the displayed list from it.
 * entries has to run first, because ownedCount reads the IS_GET it writes and shown works on its
 * result. The player's choices travel between Choices and DataUser through applied and apply.
 */
#include "scenes/menu/AlbumList.h"

#include <algorithm>

#include "data/user/DataUser.h"

namespace album {

namespace {

constexpr const char* kStatusKeys[] = {"STATUS", "STATUS_EVO_LV_MAX", "STATUS_EVO_LOVE_MAX"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

const char* sortKey(int sortType) {
  if (sortType == 1) return "TYPE";
  if (sortType == 2) return "RARE";
  return "ID";
}

// A hidden flag sits one place below its value: TYPE 2 reads typeHidden[1], RARE 4 reads
// rarityHidden[3]. A value outside the arrays, such as 0, is not hidden by that filter.
bool hiddenBy(const FieldMap& entry, const Choices& choices) {
  const int type = intOf(entry, "TYPE");
  const int rare = intOf(entry, "RARE");
  if (choices.girl != 0 && choices.girl != intOf(entry, "NO")) return true;
  if (type >= 1 && type <= static_cast<int>(choices.typeHidden.size()) && choices.typeHidden[static_cast<size_t>(type - 1)]) {
    return true;
  }
  return rare >= 1 && rare <= static_cast<int>(choices.rarityHidden.size()) &&
         choices.rarityHidden[static_cast<size_t>(rare - 1)];
}

}  // namespace

Choices Choices::applied() {
  const DataUser* user = DataUser::getInstance();
  return {user->albumSortType,
          user->albumSortOrder,
          user->albumFilterCharaId,
          {user->albumFilterCuteOff, user->albumFilterCoolOff, user->albumFilterFineOff},
          {user->albumFilterRare1Off, user->albumFilterRare2Off, user->albumFilterRare3Off, user->albumFilterRare4Off}};
}

// The array places must match those in applied, or a filter would come back on another type or
// rarity.
void Choices::apply() const {
  DataUser* user = DataUser::getInstance();
  user->albumSortType = sortType;
  user->albumSortOrder = sortOrder;
  user->albumFilterCharaId = girl;
  user->albumFilterCuteOff = typeHidden[0];
  user->albumFilterCoolOff = typeHidden[1];
  user->albumFilterFineOff = typeHidden[2];
  user->albumFilterRare1Off = rarityHidden[0];
  user->albumFilterRare2Off = rarityHidden[1];
  user->albumFilterRare3Off = rarityHidden[2];
  user->albumFilterRare4Off = rarityHidden[3];
}

FieldMapList entries(const FieldMapList& masterRows, const FieldMapList& albumRows) {
  FieldMapList list;
  for (const FieldMap& master : masterRows) {
    if (intOf(master, "IGNORE_ALBUM") != 0) continue;
    FieldMap entry = master;
    const int id = intOf(master, "ID");
    // The last album row of the card holds, as when several were written.
    const auto owned = std::find_if(albumRows.rbegin(), albumRows.rend(),
                                    [id](const FieldMap& row) { return intOf(row, "CHARA_ID") == id; });
    entry["IS_GET"] = owned != albumRows.rend();
    for (const char* key : kStatusKeys) entry[key] = owned != albumRows.rend() ? intOf(*owned, key) : 0;
    // Taken before the push, so it equals the entry's own place, and skipped master rows leave no
    // gap. It stays with the entry through sorting and filtering, which lets a caller find the
    // entry's node again.
    entry["_TARGET_INDEX"] = static_cast<int>(list.size());
    list.push_back(std::move(entry));
  }
  return list;
}

int ownedCount(const FieldMapList& entries) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [](const FieldMap& entry) { return fieldOf(entry, "IS_GET").asBool(); }));
}

FieldMapList shown(const FieldMapList& entries, const Choices& choices) {
  FieldMapList list;
  // Any sortOrder but 1 sorts ascending, and any unlisted sort type falls back to the card ID.
  for (const FieldMap& entry : DataUser::sortData(entries, sortKey(choices.sortType), choices.sortOrder != 1)) {
    if (!hiddenBy(entry, choices)) list.push_back(entry);
  }
  return list;
}

}  // namespace album
