// NodePvpRoomCreate: creates a private room as soon as it shows, then shows the room's
// number with a copy button and lets the player name and open the room.
#pragma once

#include <string>

#include "engine/EditBox.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodePvpRoomCreate : public PvpRoomPanel, public engine::EditBoxDelegate {
 public:
  static constexpr int kMaxNameLength = 8;

  static NodePvpRoomCreate* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void editBoxReturn(engine::EditBox* box) override;

  std::string roomName;
  engine::EditBox* nameBox = nullptr;

 private:
  NodePvpRoomCreate() = default;
  friend class BaseNode;
  void initValues();
  void setUpUi();
  void onCopy();
  void onRoomCreate(engine::Ref* sender);
};
