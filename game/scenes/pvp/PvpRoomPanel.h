// PvpRoomPanel: a panel of the room flow. It knows its room and keeps the member rows of the
// last poll answer it counted (in room order); the scene takes them as the room's members
// when the panel hands over.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class PvpRoomPanel : public BaseNode {
 public:
  std::string roomId;
  FieldMapList keptRows;

 protected:
  PvpRoomPanel() = default;
  explicit PvpRoomPanel(std::string room) : roomId(std::move(room)) {}
};
