// ScratchCard: one scratch card of a scratch gacha and what a scratch does to it: the cell's
// prize to the present box, the key reward, the card's end and its successor, and the chance
// times the card grants. The card row is saved with each scratch's prize.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"

class ScratchCard {
 public:
  static constexpr int kCells = 11;

  // False when the card, the gacha's rows or its rewards are missing.
  bool load(int gachaId);

  struct Outcome {
    FieldMap reward;  // the reward row under the cell
    FieldMap item;    // "ITEM_TYPE", "ITEM_ID", "ITEM_NUM" as granted
    bool cardFinished = false;
    bool chanceGranted = false;
    bool chanceWasRunning = false;
    int scratchesLeft = 0;
    // The store refused the scratch: nothing changed and the reward is empty.
    bool notStored = false;
  };
  Outcome scratch(int cell);

  bool isOpen(int cell) const;
  // The "type-id" of the item won at an open cell.
  std::string itemAt(int cell) const;
  int scratchesLeft() const;

  FieldMap card;

 private:
  Outcome open(int cell);
  FieldMap rewardOf(int rewardId) const;
  bool grantsChance(int opened) const;

  int gachaId_ = 0;
  FieldMap main_;
  FieldMapList rewards_;
  std::vector<std::string> order_;
  std::vector<std::string> scratched_;
  std::vector<std::string> items_;
};
