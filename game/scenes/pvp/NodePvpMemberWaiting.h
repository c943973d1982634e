// NodePvpMemberWaiting: waits in a room until it is complete, one box per member; alone in
// the room the player may leave it.
#pragma once

#include "scenes/pvp/PvpWaitingPanel.h"

class NodePvpMemberWaiting : public PvpWaitingPanel {
 public:
  static constexpr int kCompleteState = 999;
  static constexpr float kCompleteSeconds = 2.0f;

  static NodePvpMemberWaiting* createWithParent(Base* scene, std::string roomId);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  engine::Node* backButton = nullptr;

 private:
  explicit NodePvpMemberWaiting(std::string room);
  friend class BaseNode;
  void setUpUi();
  void onRoomAnswer();
  void onBack(engine::Ref* sender);
};
