/*
 * Copies the fields that ordering and filtering need out of the joined card rows once, and works
 * on those plain values from then on. The sort yields every row index once, the filter keeps a
 * subset of such a list in the same sequence, and the row window turns a scroll offset into a
 * half-open range. An index is a position in the list given to the constructor, so that list has
 * to keep its order while the indices are in use.
 */
#include "scenes/lesson/CharaListOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace charalist {

namespace {

// A column's position here is its sort key number. The two enums below index the same positions,
// so a reordering has to change them too.
constexpr const char* kKeyColumns[kSortKeyCount] = {"ID",    "TYPE", "RARE",  "LEVEL",   "LOVE",
                                                    "TOTAL", "LIFE", "VOCAL", "PERFORM", "VISUAL"};
enum Key { kById = 0, kByType = 1, kByRare = 2 };
enum Column { kType = 1, kRare = 2, kLove = 4 };

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

CharaListOrder::CharaListOrder(const FieldMapList& joined) {
  cards_.reserve(joined.size());
  for (const FieldMap& row : joined) {
    Card card{};
    for (int k = 0; k < kSortKeyCount; ++k) card.keys[k] = intOf(row, kKeyColumns[k]);
    card.status = intOf(row, "STATUS");
    card.charaId = intOf(row, "CHARA_ID");
    card.girl = intOf(row, "GIRL_NO");
    card.awake = intOf(row, "AWAKE_STATUS");
    card.loveMax = intOf(row, "SINMITSU_MAX");
    card.itemsEnough = fieldOf(row, "EVOLVE_ITEM_ENOUGH").asBool();
    cards_.push_back(card);
  }
}

std::vector<int> CharaListOrder::sorted(int key, bool descending, int mode) const {
  std::vector<int> order(cards_.size());
  std::iota(order.begin(), order.end(), 0);
  // The evolution list drops the requested key but not the direction: descending there puts the
  // highest ID first.
  if (mode == kEvolveMode || key < 0 || key >= kSortKeyCount) key = kById;
  // The key in the chosen direction, then its tie-breaks in their fixed directions; cards
  // equal in all of them keep the joined order.
  auto byKey = [&](const Card& a, const Card& b) -> int {
    const int x = a.keys[key], y = b.keys[key];
    // Only the chosen key obeys the direction. Sorted by LEVEL descending, 50 stands before 40,
    // while two cards at 40 with types 1 and 2 keep type 1 first in either direction.
    if (x != y) return (descending ? x > y : x < y) ? -1 : 1;
    if (key == kById) return 0;
    auto ascending = [](int p, int q) { return p == q ? 0 : (p < q ? -1 : 1); };
    auto downward = [](int p, int q) { return p == q ? 0 : (p > q ? -1 : 1); };
    int c = 0;
    // When type or rarity is itself the key, it is already equal here, so only the other of the
    // two is compared.
    if (key == kByType) {
      if ((c = downward(a.keys[kRare], b.keys[kRare]))) return c;
    } else if (key == kByRare) {
      if ((c = ascending(a.keys[kType], b.keys[kType]))) return c;
    } else {
      if ((c = ascending(a.keys[kType], b.keys[kType]))) return c;
      if ((c = downward(a.keys[kRare], b.keys[kRare]))) return c;
    }
    if ((c = downward(a.status, b.status))) return c;
    return ascending(a.charaId, b.charaId);
  };
  // Equal cards must compare as not less, which the strict test against 0 gives; the stable sort
  // then leaves them in row order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return byKey(cards_[a], cards_[b]) < 0; });
  return order;
}

bool CharaListOrder::passes(const Card& card, const Filter& filter, int mode) const {
  if (filter.girl != 0 && mode != kNoGirlFilterMode && filter.girl != card.girl) return false;
  if (filter.off[kAfterAwakeOff] && card.awake == 1) return false;
  const int type = card.keys[kType];
  // The type picks its switch by offset: type 2 reads kCuteOff + 1, which is kCoolOff. A type
  // outside 1 to 3 is hidden by none of these switches, and the range test also keeps the index
  // inside the array. Rarity below works the same way for 1 to 4.
  if (type >= 1 && type <= 3 && filter.off[kCuteOff + type - 1]) return false;
  const int rare = card.keys[kRare];
  if (rare >= 1 && rare <= 4 && filter.off[kRare1Off + rare - 1]) return false;
  if (filter.off[kBeforeEvolveOff] && card.status == 0) return false;
  return !(filter.off[kAfterEvolveOff] && card.status == 1);
}

std::vector<int> CharaListOrder::filtered(const std::vector<int>& order, const Filter& filter, int mode,
                                          int evolveFilter) const {
  std::vector<int> shown;
  shown.reserve(order.size());
  for (const int index : order) {
    // The index is not checked against the card count, so the order has to come from this same
    // object.
    const Card& card = cards_[static_cast<size_t>(index)];
    bool pass = false;
    if (mode == kEvolveMode) {
      // Only a card of status 0 counts as full, for example with LOVE 100 against a maximum of
      // 100. The girl and the switches play no part in this mode.
      const bool loveFull = card.status == 0 && card.keys[kLove] >= card.loveMax;
      pass = evolveFilter == kCanEvolve ? loveFull && card.itemsEnough : evolveFilter == kLoveFull ? loveFull : true;
    } else {
      pass = passes(card, filter, mode);
    }
    if (pass) shown.push_back(index);
  }
  return shown;
}

std::pair<int, int> rowsInView(float offset, float viewHeight, float rowHeight, int rowCount) {
  if (rowHeight <= 0 || rowCount <= 0) return {0, 0};
  // With offset 250, view 600 and rows of 100, the floor of 2.5 and the ceiling of 8.5 give 2 and
  // 9, so rows 2 to 8 are drawn, the cut ones included. A negative offset is clamped to row 0, and
  // last is never below first, so scrolling past the end gives an empty range.
  const int first = std::clamp(static_cast<int>(std::floor(offset / rowHeight)), 0, rowCount);
  const int last = std::clamp(static_cast<int>(std::ceil((offset + viewHeight) / rowHeight)), first, rowCount);
  return {first, last};
}

}  // namespace charalist
