// PvpMemberBoxes: one box per room member, in room order, each tagged with the member's
// entry id, so a later answer is matched to the boxes by id and never by place: members who
// join slide in, members who leave go, the others move to their new places.
#pragma once

#include <functional>
#include <string>

#include "core/Variant.h"
#include "engine/Node.h"

class PvpMemberBoxes {
 public:
  static constexpr float kBoxSpan = 215;
  static constexpr float kMoveSeconds = 0.2f;

  // layer holds the boxes; y is their line; decorate adds a panel's own parts to a new box.
  PvpMemberBoxes(engine::Node* layer, float width, float y, int roomSize,
                 std::function<void(engine::Node* box, const FieldMap& row)> decorate = {});

  // The first answer builds the boxes; later ones move, add and remove them by entry id.
  void show(const FieldMapList& rows);
  engine::Node* boxOf(const FieldMap& row) const;
  const FieldMapList& shownRows() const { return shownRows_; }
  engine::Vec2 placeOf(size_t index) const;

 private:
  engine::Node* makeBox(const FieldMap& row);
  bool sameMembers(const FieldMapList& rows) const;

  engine::Node* layer_;
  float width_;
  float y_;
  int roomSize_;
  std::function<void(engine::Node*, const FieldMap&)> decorate_;
  FieldMapList shownRows_;
};
