// NodeGameNormalRankingList: a song's two rankings on one difficulty, by clear count and by
// high score, one server page of 20 at a time. The scene's normalRankingEvent keeps the
// offsets and asks for the pages; the panel draws the page that arrived and hands its arrows
// and jumps back to it. It opens on the high-score tab.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameNormalRankingList : public BaseNode {
 public:
  static constexpr int kClearCountTab = 0;
  static constexpr int kHighScoreTab = 1;

  static NodeGameNormalRankingList* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setUpClearCountRankingList();
  void setUpHighScoreRankingList();
  void onTabBtn(engine::Ref* sender);

  FieldMap songRow;
  bool clearTabFirstUse = true;
  std::array<engine::Node*, 2> tabButtons{};
  std::array<engine::Node*, 2> tabLayers{};

 private:
  void initValues();
  void setUpUi();
  void buildPage(int tab, const FieldMap& header, const FieldMapList& rows);
  void addSongFrame(engine::Node* page);
  bool isSetUp_ = false;
};
