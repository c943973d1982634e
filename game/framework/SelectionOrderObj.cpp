/*
 * Keeps a 0 or 1 flag for each selection number, number n at index n - 1, and scans from the front
 * for a free one.
 */
#include "framework/SelectionOrderObj.h"

#include <algorithm>

SelectionOrderObj::SelectionOrderObj(int capacity) : slots_(static_cast<size_t>(std::max(capacity, 0)), 0) {}

int SelectionOrderObj::getOrder() {
  const auto free = std::find(slots_.begin(), slots_.end(), 0);
  if (free == slots_.end()) {
    return -1;
  }
  *free = 1;
  return static_cast<int>(free - slots_.begin()) + 1;
}

void SelectionOrderObj::unsetOrder(int number) {
  // Numbers out of range are ignored, including the -1 of a full getOrder().
  if (number >= 1 && number <= static_cast<int>(slots_.size())) {
    slots_[static_cast<size_t>(number - 1)] = 0;
  }
}

void SelectionOrderObj::clearOrder() { std::fill(slots_.begin(), slots_.end(), 0); }
