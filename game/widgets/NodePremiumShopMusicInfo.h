// NodePremiumShopMusicInfo: the song a premium-shop offer opens, shown before it is bought:
// its disc, title, type, disc level and stamina for the chosen difficulty, the difficulty
// buttons of the levels the song has, and the song's ranking, missions and details.
#pragma once

#include <array>

#include "data/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodePremiumShopMusicInfo : public BaseNode {
 public:
  static NodePremiumShopMusicInfo* createWithParent(Base* scene, int songId);

  void onEnter() override;
  void setSelectedMusicInfo(int level, int songId);
  void setDifficlutyBtnVisible();
  void setDifficulty(int index);

  int songId = 0;
  int selectedDifficulty = 1;
  FieldMapList rows;

 private:
  void setUpUi();
  void addSongButtons(engine::Node* layer);
  bool hasLevel(int level) const;

  bool isBuilt_ = false;
  std::array<engine::Node*, 4> buttons_{};
  std::array<engine::Node*, 4> chosen_{};
  engine::Node* typeIcon_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* discLevel_ = nullptr;
  engine::Label* stamina_ = nullptr;
};
