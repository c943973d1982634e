// PvpTopScene: the PvP event's home and the host of the room flow before the live. It keeps
// the room id and the room's member rows between the panels, runs the room check (a poll
// each span while a room panel waits), relays the server's answers to the current panel,
// turns every room failure into its popup and a fresh PvP top, fetches the event summary
// and the ranking pages, plays the sample of the song in question, and shows the ended
// event's result animation once.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/Base.h"
#include "widgets/SampleSong.h"

class BaseNode;
class NodePvpTop;
class PvpRoomPanel;

class PvpTopScene : public Base {
 public:
  enum class PvpPanel {
    Top = 0, RoomCreate, RoomSelect, MemberWaiting, MusicSelect, MusicSelectWaiting, MusicDecision, PartySelect,
    PartySelectWaiting
  };
  static constexpr float kDefaultRoomSpan = 2.0f;

  static engine::Scene* createScene();
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void playSampleMusic(int musicId);
  void stopSampleMusic();

  PvpPanel currentPanel = PvpPanel::Top;
  NodePvpTop* topPanel = nullptr;
  PvpRoomPanel* roomPanel = nullptr;  // the one room panel shown over the hidden top panel
  BaseNode* listPanel = nullptr;  // the ranking or reward list
  std::string roomId;
  FieldMapList roomMembers;
  FieldMapList discList;
  bool isRoomCheck = false;
  float roomCheckTime = 0;
  float roomCheckSpan = kDefaultRoomSpan;
  int rankingOffset = 0;
  samplesong::Player sample;

 private:
  void initValues();
  void setUpUi();
  bool onPanelChange(const std::string& name, engine::Ref* sender);
  bool onServerAnswer(const std::string& name, engine::Ref* sender);
  bool onRoomFailure(const std::string& name);
  void endRoomView();
  bool onEventLists(const std::string& name);
  void showRoomPanel(BaseNode* panel, PvpPanel kind, bool roomCheck);
  void removeRoomPanel();
  void backToTop();
  void gotoPartySelect();
  std::string droppedMemberName() const;
  void requestRankingPage();
  void showResultAnimation();
  bool isBuilt_ = false;
};
