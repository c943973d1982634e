// EventTopScene: what the score and team-score event tops share: the event song fetched
// before the first summary is asked for and played while the screen shows, the two ranking
// offsets with the paging of both rankings, and the screen's background, panel, header and
// home button.
#pragma once

#include <string>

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

 protected:
  // Both rankings from their first page; the download of the song started when missing.
  void startWith(const std::string& song);
  // The background picture centred at z 0, the panel at the origin at z 1 (none: no
  // panel), the common header and the home button.
  void setUpScreen(const std::string& background, BaseNode* panel);
  // The paging names of both rankings: the new offset, then the page's request.
  bool page(const std::string& name, const FieldMap& pointMeta, const FieldMap& highScoreMeta);
  // The names every event top answers alike (the music, the result's end, a friend request).
  bool onSharedName(const std::string& name);
  virtual void requestPointRanking() = 0;
  virtual void requestHighScoreRanking() = 0;

 private:
  std::string song_;
  bool isEntered_ = false;
};
