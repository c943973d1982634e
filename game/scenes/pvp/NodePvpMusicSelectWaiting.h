// NodePvpMusicSelectWaiting: after the member's own proposal, shows each member's proposal as
// it arrives; once all are in, a short disc roulette reveals the random ones, and the
// decision follows. Too few members left: a drop-out.
#pragma once

#include <memory>

#include "scenes/pvp/PvpMemberBoxes.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodePvpMusicSelectWaiting : public PvpRoomPanel {
 public:
  static constexpr int kRouletteFrames = 59;
  static constexpr int kDoneState = 999;
  static constexpr int kDiscTag = 765432;
  static constexpr int kShownDiscTag = 123456789;
  static constexpr int kTitleBarTag = 765431;
  static constexpr int kShortTitleTag = 987654;
  static constexpr int kLongTitleTag = 987653;
  static constexpr int kNgTag = 876543;
  static constexpr size_t kShortTitleLength = 10;

  static NodePvpMusicSelectWaiting* createWithParent(Base* scene, std::string roomId);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  bool isAllSent = false;
  bool isAnyRandom = false;
  int revealState = 0;
  int frameCount = 0;
  std::unique_ptr<PvpMemberBoxes> boxes;

 private:
  explicit NodePvpMusicSelectWaiting(std::string room) : PvpRoomPanel(std::move(room)) {}
  friend class BaseNode;
  void setUpUi();
  void onRoomAnswer();
  void showProposal(const FieldMap& row);
  void setTitle(engine::Node* box, const std::string& text);
  void roulette();
};
