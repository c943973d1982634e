// GameScoreEventTopScene: the top of a running score event (scene 1000). It downloads the
// event song when missing, asks the server for the summary, keeps it in the event's
// history row and shows the top panel; it opens the ranking and reward lists over it, keeps
// the two ranking offsets and sends their pages, and lays the result animation over
// everything once the top panel has settled the ended event.
#pragma once

#include "core/Variant.h"
#include "scenes/event/EventTopScene.h"

class NodeGameScoreEventTop;

class GameScoreEventTopScene : public EventTopScene {
 public:
  static engine::Scene* createScene();
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues() override;
  void checkServerData() override;
  void setUpUi();

  FieldMap scoreEvent;
  NodeGameScoreEventTop* topPanel = nullptr;

 protected:
  void requestPointRanking() override;
  void requestHighScoreRanking() override;
  std::vector<BaseNode*> panels() const override;
  BaseNode* makeRewardList() override;
  void showResult() override;

 private:
  void onSummary();
};
