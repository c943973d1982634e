// NodeGameLiveUnitSelect: the last panel before a live. It shows the chosen song with its
// cost, the player's party of eight cards with its figures for that song and guest, and the
// guest; the arrows step through the parties and the play button checks the party, records
// the start and asks the scene for the live ("gotoLive").
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameLiveUnitSelect : public BaseNode {
 public:
  static constexpr int kPartySlots = 8;
  static constexpr int kPartyFrameTag = 500;

  static NodeGameLiveUnitSelect* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // The party index after a step of -1 or +1 over count parties (1-based, wrapping).
  static int steppedParty(int current, int step, int count);
  void onLeft(engine::Ref* sender);
  void onRight(engine::Ref* sender);
  void gotoLive(engine::Ref* sender);
  void gotoGuestSelect(engine::Ref* sender);

  FieldMap songRow;
  engine::Node* partyLayer = nullptr;
  int songType = 0;
  float songUp = 0;
  FieldMapList partyList;
  int songGroup = 0;
  std::string guestSkillText;
  engine::Node* playButton = nullptr;

 private:
  void setUpUi();
  void addSongFrame();
  void addGuestFrame();
  void setUpParty();
  void changeParty();
};
