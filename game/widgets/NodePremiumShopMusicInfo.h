// NodePremiumShopMusicInfo: the song a premium-shop offer opens, shown before it is bought:
// its disc with the download or new mark, title, type, disc level and stamina for the chosen
// difficulty, the player's score, combo and clear marks there, the difficulty buttons of the
// levels the song has (the others locked, the unplayed ones marked new), and the song's
// ranking, missions and details. Its parts slide in from the left.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodePremiumShopMusicInfo : public BaseNode {
 public:
  static NodePremiumShopMusicInfo* createWithParent(Base* scene, int songId);

  void onEnter() override;
  void initValues();
  void setSelectedMusicInfo(int level, int songId);
  void setDifficlutyBtnVisible();
  void setDifficulty(int index);

  // One difficulty's button, the lock over a level the song lacks, the mark of the chosen
  // one and the new badge of an unplayed one.
  struct Difficulty {
    engine::Node* button = nullptr;
    engine::Node* lock = nullptr;
    engine::Node* chosen = nullptr;
    engine::Node* fresh = nullptr;
  };

  int songId = 0;
  int selectedDifficulty = 1;
  // The song's rows of the daily songs' table, with "IS_DOWNLOADED", "IS_OPEND" and "PLAY_COUNT".
  FieldMapList rows;
  engine::Node* downloadMark = nullptr;
  engine::Node* newMark = nullptr;
  engine::Node* markHolder = nullptr;
  const std::array<Difficulty, 4>& difficulties() const { return difficulties_; }

 private:
  void setUpUi();
  void addInformationFrame(engine::Node* layer);
  void addDisc(engine::Node* layer);
  void addDifficultyButtons(engine::Node* layer);
  void addSongButtons(engine::Node* layer);
  // On the parent at the point, and into the left slide list.
  engine::Node* place(engine::Node* parent, engine::Node* node, const engine::Vec2& at, int z);
  // The open row of that level; nullptr when the song has none.
  const FieldMap* rowOf(int level) const;

  bool isBuilt_ = false;
  std::array<Difficulty, 4> difficulties_{};
  engine::Node* typeIcon_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* discLevel_ = nullptr;
  engine::Label* stamina_ = nullptr;
};
