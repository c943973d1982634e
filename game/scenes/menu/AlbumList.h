// The album's list: every master card that belongs in the album, with the player's album
// state of each, and the order and filter the player chose for it.
#pragma once

#include <array>

#include "core/Variant.h"

namespace album {

// What the sort-and-filter popup chooses; the player's applied choice lives in DataUser.
struct Choices {
  int sortType = 0;   // 0 card number, 1 type, 2 rarity
  int sortOrder = 0;  // 0 ascending, 1 descending
  int girl = 0;       // 0 every girl, else her number
  std::array<bool, 3> typeHidden{};
  std::array<bool, 4> rarityHidden{};

  static Choices applied();
  void apply() const;
};

// The master rows not kept out of the album, in master order, each with "IS_GET", its
// album row's three statuses (0 when not owned) and "_TARGET_INDEX", its place here.
FieldMapList entries(const FieldMapList& masterRows, const FieldMapList& albumRows);
int ownedCount(const FieldMapList& entries);
// The entries sorted by the chosen key (master order among equals) and filtered.
FieldMapList shown(const FieldMapList& entries, const Choices& choices);

}  // namespace album
