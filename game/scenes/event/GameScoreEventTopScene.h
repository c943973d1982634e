// GameScoreEventTopScene: the top of a running score event (scene 1000). It downloads the
// event song when missing, asks the server for the summary, keeps it in the event's
// history row and shows the top panel; it opens the ranking and reward lists over it, keeps
// the two ranking offsets and sends their pages, and lays the result animation over
// everything once the top panel has settled the ended event.
#pragma once

#include "data/Variant.h"
#include "framework/Base.h"

class NodeGameScoreEventTop;
class NodeGameScoreEventRankingList;
class NodeGameScoreEventRewardList;

class GameScoreEventTopScene : public Base {
 public:
  static engine::Scene* createScene();
  ~GameScoreEventTopScene() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void checkServerData();
  void setUpUi();
  void onPlayBgm();
  void onStopBgm();

  FieldMap scoreEvent;
  bool isWaitingMusic = false;
  int pointRankingOffset = 0;
  int highScoreRankingOffset = 0;
  NodeGameScoreEventTop* topPanel = nullptr;
  NodeGameScoreEventRewardList* rewardList = nullptr;
  NodeGameScoreEventRankingList* rankingList = nullptr;

 private:
  void onSummary();
  void requestPointRanking();
  void requestHighScoreRanking();
  bool page(const std::string& name);
  void showResult();
  bool isEntered_ = false;
};
