// The member list's order and filter: the joined card rows read once into plain columns,
// then sorted by one of the ten keys with its tie-breaks and filtered by the girl and the ten
// switches (or, in the evolution list, by the evolution filter), as indices into the rows.
// Sorting and filtering 990 cards stays well inside one frame.
#pragma once

#include <array>
#include <vector>

#include "core/Variant.h"

namespace charalist {

inline constexpr int kSortKeyCount = 10;
inline constexpr int kSwitchCount = 10;
inline constexpr int kEvolveMode = 4;
inline constexpr int kNoGirlFilterMode = 8;

// The switches that hide cards, in the popup's order.
enum Switch { kCuteOff, kCoolOff, kFineOff, kRare1Off, kRare2Off, kRare3Off, kRare4Off, kBeforeEvolveOff,
              kAfterEvolveOff, kAfterAwakeOff };
// The evolution list's filter.
enum EvolveFilter { kAllCards = 0, kCanEvolve = 1, kLoveFull = 2 };

struct Filter {
  int girl = 0;  // 0 every girl
  std::array<bool, kSwitchCount> off{};
};

class CharaListOrder {
 public:
  explicit CharaListOrder(const FieldMapList& joined);

  // Indices of the rows in the order of the key; a key outside 0 .. 9, and the evolution
  // list, order by acquisition.
  std::vector<int> sorted(int key, bool descending, int mode) const;
  // The indices of order that pass.
  std::vector<int> filtered(const std::vector<int>& order, const Filter& filter, int mode, int evolveFilter) const;
  size_t size() const { return cards_.size(); }

 private:
  struct Card {
    int keys[kSortKeyCount];  // ID, TYPE, RARE, LEVEL, LOVE, TOTAL, LIFE, VOCAL, PERFORM, VISUAL
    int status, charaId, girl, awake, loveMax;
    bool itemsEnough;
  };
  bool passes(const Card& card, const Filter& filter, int mode) const;
  std::vector<Card> cards_;
};

// The first row and one past the last row that a view of viewHeight shows when scrolled
// down by offset, for rows of rowHeight; only those are drawn.
std::pair<int, int> rowsInView(float offset, float viewHeight, float rowHeight, int rowCount);

}  // namespace charalist
