// LivePlay: one play frame's notes and trails against the song clock: shows, moves, judges
// and retires them, reading the lanes' input and writing the judgements into the score. An
// input is judged at the song time it happened: a press judges one note, the earliest of its
// lane whose window holds it; other inputs judge at most one note of a lane in a frame.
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
  struct SwipeInput {
    int judge;  // -1 for none
    float at;   // song time of the input
  };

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
  SwipeInput normalSwipeJudge(Panel& point, float clock);
  SwipeInput proSwipeJudge(const Panel& point, float clock) const;
  void judgeSwipe(Panel& point, int judge, float at);
  // The hit effect of a judged note (tag), offset seconds from its perfect time.
  void judged(int tag, float offset);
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
