// LivePvpRows: in a PvP live, one row per other member of the room down the left edge: the
// member's card and, under it, the combo the room last reported for that member.
#pragma once

#include <map>
#include <string>

#include "core/Variant.h"
#include "engine/Label.h"

class LivePvpRows {
 public:
  static constexpr int kLeastShownCombo = 2;

  // members: the room's member rows as the live began; the own row ("uid" ownUserId) is left
  // out. baseX: the rows' x; height: the screen's.
  LivePvpRows(engine::Node* parent, const FieldMapList& members, const std::string& ownUserId, float baseX, float height);

  // A progress answer's rows: each member's combo goes to that member's row, found by "uid"
  // (an answer in another order cannot swap two members); below 2 the row shows nothing.
  void showCombos(const FieldMapList& rows);

  const std::map<std::string, engine::Label*>& comboLabels() const { return labels_; }

 private:
  std::map<std::string, engine::Label*> labels_;
};
