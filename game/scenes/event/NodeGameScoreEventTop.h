// NodeGameScoreEventTop: the score event's top panel. It decides the phase from the event's
// times, shows the community total, the player's ranks and points (two boards taking
// turns), the event story, the event item and the ranking, reward, rule and go buttons,
// grants the day's participation bonus while the event runs, and once the results are out
// settles the event once (final rewards to the present box, the final values in the history
// row) and asks the scene for the result animation. The team-score event's top is its twin
// with the teams' board and the player's three ranks.
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeGameScoreEventTop : public BaseNode {
 public:
  static constexpr int kBoardFrames = 182;

  static NodeGameScoreEventTop* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void setUpUi();
  void changePersonalBoard();
  void onShowLoginBonus();
  void onNextReward(engine::Ref* sender);
  void step();

  int phase = 999;
  FieldMap eventRow;
  FieldMap scoreEvent;
  FieldMapList personalRewards;
  int points = 0;
  int highScore = 0;
  int allPoints = 0;
  int pointRank = 0;
  int highScoreRank = 0;
  FieldMap nextReward;
  int pointsToNextReward = 0;
  int pointsToNextStory = 0;
  int eventItemCount = 0;
  bool isLoginBonus = false;
  FieldMap loginCheck;
  bool isResult = false;
  int boardCountdown = 0;
  int boardIndex = 0;
  std::vector<engine::Node*> boards;

 protected:
  // The event kind's folder of pictures under image/event/.
  virtual const char* folder() const { return "score"; }
  virtual void readEvent();
  virtual void readSummary();
  virtual FieldMap checkLogin();
  virtual void settle();
  virtual void addTotalBoard(engine::Node* layer);
  virtual void addRanks(engine::Node* board);
  virtual std::string personalFrame(int board) const;
  std::string eventPicture(const char* name) const;

 private:
  void addPersonalBoards(engine::Node* layer);
  void addStory(engine::Node* layer);
  void addButtons(engine::Node* layer);
  void tap(engine::Ref* sender, const char* name);
  bool isSetUp_ = false;
};
