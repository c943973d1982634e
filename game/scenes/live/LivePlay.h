// LivePlay: one play frame's notes and trails against the song clock: shows, moves, judges
// and retires them, reading the lanes' input and writing the judgements into the score. At
// most one note per lane is judged in a frame, the earliest first.
#pragma once

#include "scenes/live/ChartBuilder.h"
#include "scenes/live/JudgeTables.h"
#include "scenes/live/LaneInput.h"
#include "scenes/live/LiveNoteView.h"
#include "scenes/live/LiveScore.h"

class LivePlay {
 public:
  LivePlay(ChartObjects& chart, const JudgeTables& tables, LaneInput& input, LiveScore& score,
           float travelTime, LiveNoteView& view);

  // Notes, then trails, whose spawn time has come by `clock`. The caller ages the input after.
  void step(float clock);

  int spawnedCount() const { return spawnedCount_; }
  bool isFinished() const { return chart_.activeNotes.empty(); }

  void checkSinglePanel(Panel& note, float clock);
  void checkMultiTapPanel(Panel& note, float clock);
  void checkLongTapPanel(Panel& note, float clock);
  void checkSwipePanel(Panel& note, float clock);
  void checkSwipePanelHard(Panel& note, float clock);
  void checkLocus(Panel& piece, float clock);

 private:
  void checkNotes(float clock);
  void checkTrails(float clock);
  bool checkNote(Panel& note, float clock);
  void show(Panel& note);
  float progressOf(float spawnTime, float clock) const { return (clock - spawnTime) / travelTime_; }
  void missNote(Panel& note);
  void longHead(Panel& note, float clock);
  void longTail(Panel& note, float clock);
  void swipeTurnSound(Panel& point);
  bool inTurn(const Panel& point) const;
  int normalSwipeJudge(Panel& point, float clock);
  int proSwipeJudge(const Panel& point, float clock) const;
  void judgeSwipe(Panel& point, int judge);
  void missSwipe(Panel& point);
  void clearChain(const Panel& except);

  ChartObjects& chart_;
  const JudgeTables& tables_;
  LaneInput& input_;
  LiveScore& score_;
  float travelTime_;
  LiveNoteView& view_;
  int spawnedCount_ = 0;
};
