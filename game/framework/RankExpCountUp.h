// RankExpCountUp: the rank-experience count-up that both headers run after a gain: a short
// wait, then one experience point per frame through every rank passed on the way, with the
// meter sound running while it counts.
#pragma once

class RankExpCountUp {
 public:
  struct Shown {
    int rank = 0;
    int exp = 0;
    int expMax = 0;
  };

  static constexpr int kDelayFrames = 45;

  // Counts from fromExp in fromRank to toExp in toRank; oldExpMax is the maximum of the
  // ranks passed, newExpMax the maximum of the last one.
  void start(int fromRank, int toRank, int fromExp, int toExp, int shownExpMax, int oldExpMax, int newExpMax);
  // One frame. True while the count goes on (the wait included); false once it is done.
  bool step();
  bool isCounting() const { return counting_; }
  // True on the frames that draw: after the wait.
  bool isPastDelay() const { return waited_ >= kDelayFrames; }
  Shown shown() const { return {fromRank_, shownExp_, shownExpMax_}; }

 private:
  bool counting_ = false;
  int waited_ = 0;
  int fromRank_ = 0;
  int toRank_ = 0;
  int shownExp_ = 0;
  int toExp_ = 0;
  int shownExpMax_ = 0;
  int oldExpMax_ = 0;
  int newExpMax_ = 0;
};
