// NodePvpMusicSelectDecision: one box per member and a disc roulette over the members'
// proposals for about three seconds; it stops on the room's song, holds, and the party choice
// follows (a tap on the held disc goes on at once).
#pragma once

#include <cstdint>
#include <memory>

#include "scenes/pvp/PvpMemberBoxes.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodePvpMusicSelectDecision : public PvpRoomPanel {
 public:
  enum RouletteState { kDone = 0, kWaiting = 1, kSpinning = 2, kStopped = 3, kHolding = 4 };
  static constexpr int kFramesPerDisc = 6;

  static NodePvpMusicSelectDecision* createWithParent(Base* scene, std::string roomId, FieldMapList roomMembers);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  FieldMapList roomMembers;
  int rouletteState = kWaiting;
  int64_t stampTime = 0;
  int waitFrame = 0;
  size_t rouletteIndex = 0;
  engine::Node* disc = nullptr;
  std::unique_ptr<PvpMemberBoxes> boxes;

 private:
  NodePvpMusicSelectDecision(std::string room, FieldMapList members)
      : PvpRoomPanel(std::move(room)), roomMembers(std::move(members)) {}
  friend class BaseNode;
  void setUpUi();
  void step();
};
