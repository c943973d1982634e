// The four growth actions on the store: a lesson, an evolution, a limit break and a sale.
// Each checks what it may do against the stored rows, then writes in one transaction: a
// stop in the middle leaves the old cards or the new, never a material used without its
// gain. Each leaves DataUser::growthCharaBefore/After for the animation and the result.
#pragma once

#include <utility>
#include <vector>

#include "core/Variant.h"

namespace growth {

enum class Refusal {
  kNone,
  kNoCard,        // the card (or a partner) is not in the store
  kNotAllowed,    // a partner or sold card in a party or locked; the base as its own partner
  kNothingChosen,
  kTooMany,       // partners, or limit-break items past the step cap
  kNoCoins,
  kNoItems,
  kNoLove,
  kWrongState,    // evolving an evolved card, limit-breaking one not evolved
  kStoreFailed,
};

struct LessonOrder {
  int baseId = 0;
  std::vector<int> partnerIds;                 // the partner tab
  std::vector<std::pair<int, int>> programs;   // the program tab: item id and count
};

struct Outcome {
  Refusal refusal = Refusal::kNone;
  FieldMapList leftCards;  // rows of the cards that left, with "REASON_ID", for the server's log
  bool done() const { return refusal == Refusal::kNone; }
};

class CardGrowthStore {
 public:
  static Outcome train(const LessonOrder& order);
  static Outcome evolve(int cardId);
  static Outcome limitBreak(int cardId, int items);
  static Outcome sell(const std::vector<int>& cardIds);
};

}  // namespace growth
