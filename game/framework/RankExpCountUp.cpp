/*
 * Moves a shown rank and experience value towards a target by one frame per call. start() loads
 * the end points, and step() first uses up the wait, then adds single points until the last rank's
 * target is reached and the sound stops.
 */
#include "framework/RankExpCountUp.h"

#include "core/Manager.h"

namespace {
constexpr const char* kMeterSound = "se_meter_up";
}

void RankExpCountUp::start(int fromRank, int toRank, int fromExp, int toExp, int shownExpMax, int oldExpMax,
                           int newExpMax) {
  counting_ = true;
  waited_ = 0;
  fromRank_ = fromRank;
  toRank_ = toRank;
  shownExp_ = fromExp;
  toExp_ = toExp;
  shownExpMax_ = shownExpMax;
  oldExpMax_ = oldExpMax;
  newExpMax_ = newExpMax;
}

bool RankExpCountUp::step() {
  if (!counting_) return false;
  if (waited_ < kDelayFrames) {
    if (++waited_ == kDelayFrames) {
      Manager::initMeterSE();
      Manager::stopMeterSE();
      Manager::playMeterSE(kMeterSound);
    }
    return true;
  }
  bool done = false;
  if (fromRank_ < toRank_) {
    shownExpMax_ = oldExpMax_;
    if (shownExp_ < oldExpMax_) ++shownExp_;
    // The full bar of a passed rank is never drawn: it turns over to the next at once.
    if (shownExp_ >= oldExpMax_) {
      // From rank 3 at 98 of 100 to rank 4 at 2, the counted frames show 99, then 0 in rank 4,
      // then 1, then 2.
      shownExp_ = 0;
      ++fromRank_;
      shownExpMax_ = newExpMax_;
    }
  } else {
    shownExpMax_ = newExpMax_;
    if (shownExp_ < toExp_) ++shownExp_;
    // A count already at or above its target ends on its first counted frame with the number
    // unchanged.
    done = shownExp_ >= toExp_;
  }
  if (done) {
    counting_ = false;
    Manager::stopMeterSE();
  }
  return counting_;
}
