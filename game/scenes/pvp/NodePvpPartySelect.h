// NodePvpPartySelect: in two timed steps of 20 seconds the member chooses a difficulty of the
// room's song, then one of their parties; the choice goes to the room (status 400). When
// time runs out, difficulty 1 and the shown party (the main one if it lacks members) go.
// The play button asks first, over the song's disc, whether the party is the right one.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodePvpPartySelect : public PvpRoomPanel {
 public:
  static constexpr float kStepSeconds = 20;
  static constexpr int kPartyFrameTag = 500;
  static constexpr int kPartySlots = 8;

  static NodePvpPartySelect* createWithParent(Base* scene, std::string roomId, FieldMapList roomMembers);
  bool init() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  FieldMapList roomMembers;
  int musicId = 0;
  int difficulty = 1;
  FieldMapList difficultyRows;
  int songType = 0;
  int typeBonus = 0;
  int musicGroup = 0;
  FieldMapList parties;
  int totalAppeal = 0;
  int step = 0;
  float timeCount = 0;
  engine::Node* difficultyLayer = nullptr;
  engine::Node* partyLayer = nullptr;
  std::vector<engine::Node*> difficultyMarks;
  engine::Label* titleLabel = nullptr;
  engine::Node* songTypeIcon = nullptr;
  engine::Label* discLevelLabel = nullptr;
  engine::Label* staminaLabel = nullptr;
  engine::Label* countLabel = nullptr;
  engine::Label* partyCountLabel = nullptr;
  engine::Node* confirmLayer = nullptr;  // the open confirmation before the live

 private:
  NodePvpPartySelect(std::string room, FieldMapList members) : PvpRoomPanel(std::move(room)), roomMembers(std::move(members)) {}
  friend class BaseNode;
  void initValues();
  void setUpUi();
  void addDifficultyScreen(engine::Node* layer);
  void addPartyScreen(engine::Node* layer);
  void onDifficulty(int chosen);
  void setSelectedMusicInfo();
  static engine::Label* barNumber(engine::Node* bar, const engine::Vec2& at);
  void onDiffDecide();
  void setUpParty();
  void addSongSummary();
  FieldMap partyInfoOf(int partyId);
  static int appealOf(const FieldMap& info);
  static std::string captainSkillText(int partyId);
  void onGotoLive();
  void onArrow(int by);
  void gotoLive();
  void countDown(float dt);
  void closeChoicePopups();
};
