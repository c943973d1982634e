// NodePvpMusicSelect: the member proposes the room's song within 20 seconds, by centring a
// disc of the carousel and deciding, by asking for a random song ("おまかせ"), or by letting
// the time run out (a random song is sent then). The song filter narrows the carousel to
// played songs it keeps; a random pick that finds none ignores the filter from then on.
#pragma once

#include "engine/Label.h"
#include "scenes/pvp/PvpRoomPanel.h"

class NodeGameLiveMusicFilter;
class NodeMusicSelector;

class NodePvpMusicSelect : public PvpRoomPanel {
 public:
  static constexpr float kChoiceSeconds = 20;

  static NodePvpMusicSelect* createWithParent(Base* scene, std::string roomId);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  FieldMapList pvpMusicRows;
  FieldMapList discList;
  FieldMapList shownDiscList;
  NodeGameLiveMusicFilter* filterPanel = nullptr;
  bool isNoMusic = false;
  bool isFilterIgnored = false;
  NodeMusicSelector* selector = nullptr;
  engine::Node* typeIcon = nullptr;
  engine::Label* titleLabel = nullptr;
  engine::Label* countLabel = nullptr;
  float timeCount = 0;
  int selectMusicId = 0;

 private:
  explicit NodePvpMusicSelect(std::string room) : PvpRoomPanel(std::move(room)) {}
  friend class BaseNode;
  void initValues();
  void setUpUi();
  void addSelector();
  void openFilter();
  void countDown(float dt);
  void setSelectedMusicInfo();
  void onDiscSend(bool random);
};
