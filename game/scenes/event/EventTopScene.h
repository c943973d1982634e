// EventTopScene: what the score and team-score event tops share: the event song fetched
// before the first summary is asked for and played while the screen shows, the two ranking
// offsets with the paging of both rankings, the screen's background, panel, header and home
// button, the summary kept in the event's history row, and the reward and ranking lists
// opened over the top's panels and closed back to them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/Base.h"

class EventTopScene : public Base {
 public:
  ~EventTopScene() override;
  void onEnter() override;

  virtual void initValues() = 0;
  virtual void checkServerData() = 0;
  void onPlayBgm();
  void onStopBgm();

  bool isWaitingMusic = false;
  int pointRankingOffset = 0;
  int highScoreRankingOffset = 0;
  BaseNode* rewardList = nullptr;
  BaseNode* rankingList = nullptr;

 protected:
  // Both rankings from their first page; the download of the song started when missing.
  void startWith(const std::string& song);
  // The background picture centred at z 0, the panel at the origin at z 1 (none: no
  // panel), the common header and the home button.
  void setUpScreen(const std::string& background, BaseNode* panel);
  // The names both tops answer alike: the paging of both rankings, the names every event
  // top answers (the music, the result's end, a friend request), the song's download, the
  // lists opened and closed, and the result.
  bool onTopName(const std::string& name, const FieldMap& pointMeta, const FieldMap& highScoreMeta);
  // The open ranking list told to show its new page (update), else a new one opened.
  void showRankingList(const char* update, const std::function<BaseNode*()>& make);
  // The open ranking list, if any, told to show its new page.
  void updateRankingList(const char* update);
  // The summary's points and high score in the event's history row, with the time.
  static void keepSummary(FieldMap& history, const FieldMap& summary);
  virtual void requestPointRanking() = 0;
  virtual void requestHighScoreRanking() = 0;
  // The panels the lists lie over (a missing one null).
  virtual std::vector<BaseNode*> panels() const = 0;
  virtual BaseNode* makeRewardList() = 0;
  virtual void showResult() = 0;

 private:
  // The paging names of both rankings: the new offset, then the page's request.
  bool page(const std::string& name, const FieldMap& pointMeta, const FieldMap& highScoreMeta);
  bool onListName(const std::string& name);

  std::string song_;
  bool isEntered_ = false;
};
