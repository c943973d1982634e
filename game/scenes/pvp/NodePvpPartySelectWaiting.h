// NodePvpPartySelectWaiting: after the member's party choice, OK or NG per member until all
// are ready; then the live starts. Too few members left: a drop-out.
#pragma once

#include <memory>

#include "scenes/pvp/PvpMemberBoxes.h"
#include "engine/Label.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodePvpPartySelectWaiting : public PvpRoomPanel {
 public:
  static constexpr int kNgTag = 876543;
  static constexpr int kOkTag = 765432;

  static NodePvpPartySelectWaiting* createWithParent(Base* scene, std::string roomId);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  int dotState = 0;
  engine::Label* statusLabel = nullptr;
  bool isReady = false;
  std::unique_ptr<PvpMemberBoxes> boxes;

 private:
  explicit NodePvpPartySelectWaiting(std::string room) : PvpRoomPanel(std::move(room)) {}
  friend class BaseNode;
  void setUpUi();
  void onRoomAnswer();
  void onGotoLive();
};
