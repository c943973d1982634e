// Hands out selection numbers 1..capacity, always the lowest free one, so the numbers on
// several picked cards stay compact when one is unpicked.
#pragma once

#include <vector>

class SelectionOrderObj {
 public:
  explicit SelectionOrderObj(int capacity);
  virtual ~SelectionOrderObj() = default;

  // The lowest free number, now taken; -1 when all are taken.
  int getOrder();
  void unsetOrder(int number);
  void clearOrder();

 private:
  std::vector<int> slots_;
};
