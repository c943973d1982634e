// NodePvpPartySelectWaiting: after the member's party choice, OK or NG per member until all
// are ready; then the live starts. Too few members left: a drop-out.
#pragma once

#include "scenes/pvp/PvpWaitingPanel.h"

class NodePvpPartySelectWaiting : public PvpWaitingPanel {
 public:
  static constexpr int kNgTag = 876543;
  static constexpr int kOkTag = 765432;

  static NodePvpPartySelectWaiting* createWithParent(Base* scene, std::string roomId);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  bool isReady = false;

 private:
  explicit NodePvpPartySelectWaiting(std::string room);
  friend class BaseNode;
  void setUpUi();
  void onRoomAnswer();
  void onGotoLive();
};
