// NodePvpMemberWaiting: waits in a room until it is complete, one box per member; alone in
// the room the player may leave it.
#pragma once

#include <memory>

#include "scenes/pvp/PvpMemberBoxes.h"
#include "engine/Label.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodePvpMemberWaiting : public PvpRoomPanel {
 public:
  static constexpr int kCompleteState = 999;
  static constexpr float kCompleteSeconds = 2.0f;

  static NodePvpMemberWaiting* createWithParent(Base* scene, std::string roomId);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  int dotState = 0;
  engine::Label* statusLabel = nullptr;
  engine::Node* backButton = nullptr;
  std::unique_ptr<PvpMemberBoxes> boxes;

 private:
  explicit NodePvpMemberWaiting(std::string room) : PvpRoomPanel(std::move(room)) {}
  friend class BaseNode;
  void setUpUi();
  void onRoomAnswer();
  void onBack(engine::Ref* sender);
};
