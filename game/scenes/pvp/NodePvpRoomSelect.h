// NodePvpRoomSelect: the player types a room's number and joins that room.
#pragma once

#include <string>

#include "engine/EditBox.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodePvpRoomSelect : public PvpRoomPanel, public engine::EditBoxDelegate {
 public:
  // Bounds the typed room number at five characters; where it is applied as an input limit, longer
  // room numbers cannot be entered.
  static constexpr int kMaxNumberLength = 5;

  static NodePvpRoomSelect* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void editBoxReturn(engine::EditBox* box) override;

  engine::EditBox* numberBox = nullptr;

 private:
  // Private, so outside code cannot construct the panel directly; the friend declaration below
  // lets BaseNode code do it.
  NodePvpRoomSelect() = default;
  friend class BaseNode;
  void setUpUi();
  void onSearch(engine::Ref* sender);
};
