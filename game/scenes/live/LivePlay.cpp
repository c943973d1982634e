#include "scenes/live/LivePlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace {
using In = LaneInput;
}  // namespace

LivePlay::LivePlay(ChartObjects& chart, const JudgeTables& tables, LaneInput& input, LiveScore& score,
                   float travelTime, LiveNoteView& view)
    : chart_(chart), tables_(tables), input_(input), score_(score), travelTime_(travelTime), view_(view) {}

void LivePlay::step(float clock) {
  checkNotes(clock);
  checkTrails(clock);
}

void LivePlay::checkNotes(float clock) {
  std::vector<Panel*>& notes = chart_.activeNotes;
  for (int i = static_cast<int>(notes.size()) - 1; i >= 0; --i) {
    Panel& note = *notes[i];
    if (note.spawnTime > clock) break;
    // Finished notes leave the active list; the chart keeps owning them (trails and chains
    // still read them).
    if (checkNote(note, clock)) notes.erase(notes.begin() + i);
  }
}

bool LivePlay::checkNote(Panel& note, float clock) {
  switch (note.kind) {
    case Panel::kTap:
      if (note.state <= Panel::kMoving) checkSinglePanel(note, clock);
      return note.state >= Panel::kJudged;
    case Panel::kLong:
      if (note.state != Panel::kMissed && note.endState != Panel::kMissed) checkLongTapPanel(note, clock);
      return note.state == Panel::kMissed || note.endState == Panel::kMissed ||
             (note.state == Panel::kJudged && note.endState == Panel::kJudged);
    case Panel::kMultiTap:
      if (!note.tapsDone) checkMultiTapPanel(note, clock);
      return note.tapsDone;
    case Panel::kSwipe:
      if (note.state <= Panel::kMoving) {
        if (input_.proMode()) {
          checkSwipePanelHard(note, clock);
        } else {
          checkSwipePanel(note, clock);
        }
      }
      return note.state >= Panel::kJudged;
    default:
      return true;
  }
}

void LivePlay::show(Panel& note) {
  if (note.state != Panel::kHidden) return;
  note.state = Panel::kMoving;
  view_.showNote(note);
  ++spawnedCount_;
}

void LivePlay::missNote(Panel& note) {
  view_.judgementShown(score_.setJudge(kMiss));
  view_.laneParticle(note.lane, kMiss);
  view_.removeNote(note.id);
  note.state = Panel::kMissed;
}

void LivePlay::checkSinglePanel(Panel& note, float clock) {
  if (input_.laneJudgedThisFrame[note.lane]) return;
  show(note);
  view_.placeNote(note, progressOf(note.spawnTime, clock));
  const int lane = note.lane;
  const bool hit = note.flickKind == 0   ? input_.laneTouchState[lane] == In::kPressed
                   : note.flickKind == 1 ? input_.laneFlickState[lane] == In::kFlickLeft
                                         : input_.laneFlickState[lane] == In::kFlickRight;
  const int j = judgeOf(std::fabs(clock - note.perfectTime), tables_.tap);
  if (hit && j >= 0) {
    view_.laneParticle(lane, j);
    if (note.flickKind == 0) input_.setLockId(input_.laneHoldTouchId[lane]);
    const int e = score_.setJudge(j);
    view_.judgementShown(e);
    if (note.flickKind == 0) {
      view_.tapSound(e);
    } else {
      view_.swipeSound();
    }
    note.state = Panel::kJudged;
    view_.hitEffect(note.id);
    input_.laneJudgedThisFrame[lane] = true;
  } else if (clock > note.perfectTime + tables_.tap[kBad]) {
    missNote(note);
  }
}

void LivePlay::checkMultiTapPanel(Panel& note, float clock) {
  const float d = std::fabs(clock - note.perfectTime);
  for (Panel::PanelInfo& tap : note.taps) {
    const int lane = tap.lane;
    if (input_.laneJudgedThisFrame[lane]) continue;
    if (tap.state == Panel::kHidden) {
      tap.state = Panel::kMoving;
      view_.showTap(note, tap);
      ++spawnedCount_;
    }
    if (tap.state != Panel::kMoving) continue;
    view_.placeTap(tap, progressOf(note.spawnTime, clock));
    const int j = judgeOf(d, tables_.tap);
    if (input_.laneTouchState[lane] == In::kPressed && j >= 0) {
      view_.laneParticle(lane, j);
      input_.setLockId(input_.laneHoldTouchId[lane]);
      tap.judge = j;
      tap.state = Panel::kJudged;
      view_.hitEffect(tap.id);
      input_.laneJudgedThisFrame[lane] = true;
    } else if (clock > note.perfectTime + tables_.tap[kBad]) {
      tap.judge = kMiss;
      view_.laneParticle(lane, kMiss);
      view_.removeNote(tap.id);
      tap.state = Panel::kMissed;
    }
  }
  int worst = kPerfect;
  int best = kMiss;
  for (const Panel::PanelInfo& tap : note.taps) {
    if (tap.judge < 0) return;
    worst = std::max(worst, tap.judge);
    best = std::min(best, tap.judge);
  }
  const int e = score_.setJudge(worst, static_cast<int>(note.taps.size()));
  view_.judgementShown(e);
  view_.tapSound(std::min({e, best, static_cast<int>(kBad)}));
  note.tapsDone = true;
}

void LivePlay::longHead(Panel& note, float clock) {
  const int lane = note.lane;
  view_.placeNote(note, progressOf(note.spawnTime, clock));
  const float d = std::fabs(clock - note.perfectTime);
  if (note.fromSwipe) {
    // A long note that continues a swipe is taken by the finger that arrives holding.
    if (d <= tables_.tap[kGood] && input_.laneTouchState[lane] == In::kHeld) {
      note.state = Panel::kJudged;
      view_.hitEffect(note.id);
      view_.holdParticle(lane, true);
    }
  } else if (input_.laneTouchState[lane] == In::kPressed) {
    const int j = judgeOf(d, tables_.tap);
    if (j >= 0) {
      view_.laneParticle(lane, j);
      if (j <= kGood) view_.holdParticle(lane, true);
      const int e = score_.setJudge(j);
      view_.judgementShown(e);
      view_.tapSound(e);
      note.state = Panel::kJudged;
      view_.hitEffect(note.id);
      input_.laneJudgedThisFrame[lane] = true;
    }
  }
  if (note.state == Panel::kMoving && clock > note.perfectTime + tables_.tap[kBad]) {
    missNote(note);
    view_.removeNote(note.id + Panel::kTailTagOffset);
    note.endState = Panel::kMissed;
  }
}

void LivePlay::longTail(Panel& note, float clock) {
  const int lane = note.lane;
  if (note.endState == Panel::kHidden && clock >= note.endSpawnTime) {
    note.endState = Panel::kMoving;
    view_.showTail(note);
    ++spawnedCount_;
  }
  if (note.endState != Panel::kMoving) return;
  view_.placeTail(note, progressOf(note.endSpawnTime, clock));
  const int tailTag = note.id + Panel::kTailTagOffset;
  if (note.state == Panel::kJudged && !input_.laneJudgedThisFrame[lane]) {
    const float d = std::fabs(clock - note.endPerfectTime);
    const int touch = input_.laneTouchState[lane];
    if (note.intoSwipe) {
      bool taken = d <= tables_.tap[kGood] && (touch == In::kHeld || touch == In::kReleased);
      if (!taken && touch == In::kReleased && d <= tables_.tap[kBad]) {
        view_.judgementShown(score_.setJudge(kBad, 0, 1, true));
        taken = true;
      }
      if (taken) {
        view_.holdParticle(lane, false);
        note.endState = Panel::kJudged;
        view_.removeNote(tailTag);
      }
    } else {
      const bool flick = note.tailKind == 3 || note.tailKind == 4;
      const bool input = note.tailKind == 3   ? input_.laneFlickState[lane] == In::kFlickLeft
                         : note.tailKind == 4 ? input_.laneFlickState[lane] == In::kFlickRight
                                              : touch == In::kReleased;
      if (input) {
        const int window = judgeOf(d, tables_.tap);
        const int j = (window < 0 || window > kGood) ? kBad : window;
        view_.laneParticle(lane, j);
        const int e = score_.setJudge(j);
        view_.judgementShown(e);
        if (flick) {
          view_.swipeSound();
        } else {
          view_.tapSound(e);
        }
        view_.holdParticle(lane, false);
        note.endState = Panel::kJudged;
        view_.hitEffect(tailTag);
        input_.laneJudgedThisFrame[lane] = true;
      }
    }
  }
  if (note.endState == Panel::kMoving && clock > note.endPerfectTime + tables_.tap[kBad]) {
    view_.judgementShown(score_.setJudge(kMiss));
    view_.laneParticle(lane, kMiss);
    view_.removeNote(tailTag);
    view_.holdParticle(lane, false);
    note.endState = Panel::kMissed;
  }
}

void LivePlay::checkLongTapPanel(Panel& note, float clock) {
  if (input_.laneJudgedThisFrame[note.lane]) return;
  show(note);
  if (note.state == Panel::kMoving) longHead(note, clock);
  if (note.state == Panel::kMissed) return;
  longTail(note, clock);
}

bool LivePlay::inTurn(const Panel& point) const {
  return !point.chainHead || point.chainHead->chainJudged == point.chainIndex;
}

void LivePlay::swipeTurnSound(Panel& point) {
  if (!point.hasTurn) return;
  int heard = 0;
  for (const int lane : {point.turnLane, point.lane}) {
    if (lane >= 0 && lane < LaneInput::kLanes && input_.laneReverse[lane] == point.turnReverse) {
      view_.swipeSound();
      ++heard;
    }
  }
  if (heard > 0) point.hasTurn = false;
}

int LivePlay::normalSwipeJudge(Panel& point, float clock) {
  const int lane = point.lane;
  int& mark = point.swipeDir == 0 ? input_.laneSwipeRightFrames[lane] : input_.laneSwipeLeftFrames[lane];
  const bool isHead = point.chainHead == nullptr;
  const bool afterLong = isHead && point.intoSwipe;
  const bool pressed = input_.laneTouchState[lane] == In::kPressed;
  const bool locked = isHead && input_.isLockedId(input_.laneSwipeTouchId[lane]);
  const bool now = afterLong ? mark > 0 : (mark > 0 || pressed) && !locked;
  const bool early = clock <= point.perfectTime;
  const bool earlyNow = afterLong ? mark == 1 : (mark == 1 || pressed) && !locked;
  const int window = judgeOf(std::fabs(clock - point.perfectTime), tables_.swipe);
  switch (window) {
    case kPerfect:
      return now ? kPerfect : -1;
    case kGreat:
    case kGood:
      return (early ? earlyNow : now) ? window : -1;
    case kBad:
      if (early) {
        if (afterLong) mark = 0;
        return -1;
      }
      return now ? (point.isScored ? kBad : kGood) : -1;
    default:
      return -1;
  }
}

int LivePlay::proSwipeJudge(const Panel& point, float clock) const {
  const int lane = point.lane;
  const bool right = point.swipeDir == 0;
  const auto& touch = input_.laneTouchState;
  bool input = false;
  if (!point.chainHead && point.intoSwipe) {
    input = right ? (input_.laneSlideOut[lane] == In::kSlideRight || input_.laneMoveDir[lane] == In::kMoveRight)
                  : (input_.laneSlideOut[lane] == In::kSlideLeft || input_.laneMoveDir[lane] == In::kMoveLeft);
  } else if (!point.chainHead) {
    input = touch[lane] == In::kPressed || touch[lane] == In::kSlidIn;
  } else {
    const bool here = touch[lane] == In::kPressed || touch[lane] == In::kHeld || touch[lane] == In::kSlidIn;
    const bool fromNeighbour =
        right ? ((lane > 0 && input_.laneSlideOut[lane - 1] == In::kSlideRight) ||
                 input_.laneSlideSkip[lane] == In::kSlideRight)
              : ((lane + 1 < LaneInput::kLanes && input_.laneSlideOut[lane + 1] == In::kSlideLeft) ||
                 input_.laneSlideSkip[lane] == In::kSlideLeft);
    input = here || fromNeighbour;
  }
  if (!input) return -1;
  const int window = judgeOf(std::fabs(clock - point.perfectTime), tables_.swipe);
  if (window == kBad && !point.isScored) return kGood;
  return window;
}

void LivePlay::clearChain(const Panel& except) {
  Panel* head = except.chainHead ? except.chainHead : const_cast<Panel*>(&except);
  const auto clear = [&](Panel* point) {
    if (point == &except || point->state != Panel::kMoving) return;
    view_.removeNote(point->id);
    point->state = Panel::kMissed;
  };
  clear(head);
  for (Panel* point : head->chain) clear(point);
}

void LivePlay::judgeSwipe(Panel& point, int judge) {
  view_.laneParticle(point.lane, judge);
  if (point.chainHead) {
    ++point.chainHead->chainJudged;
  } else {
    point.chainJudged = 0;
  }
  if (point.isScored) {
    view_.judgementShown(score_.setJudge(judge));
    view_.swipeSound();
  }
  point.state = Panel::kJudged;
  view_.hitEffect(point.id);
  input_.laneJudgedThisFrame[point.lane] = true;
  if (judge == kBad) clearChain(point);
}

void LivePlay::missSwipe(Panel& point) {
  // A pass-through point's miss breaks the combo but costs no life.
  view_.judgementShown(point.isScored ? score_.setJudge(kMiss) : score_.setJudge(kMiss, 1, 0));
  view_.laneParticle(point.lane, kMiss);
  view_.removeNote(point.id);
  point.state = Panel::kMissed;
  clearChain(point);
}

void LivePlay::checkSwipePanel(Panel& point, float clock) {
  if (input_.laneJudgedThisFrame[point.lane]) return;
  show(point);
  view_.placeNote(point, progressOf(point.spawnTime, clock));
  if (inTurn(point)) {
    swipeTurnSound(point);
    const int j = normalSwipeJudge(point, clock);
    if (j >= 0) {
      judgeSwipe(point, j);
      const int touchId = input_.laneSwipeTouchId[point.lane];
      if (!point.chainHead && !input_.isLockedId(touchId)) {
        engine::log("#2-1 LOCKするID  %d", touchId);
        input_.setLockId(touchId);
      }
      return;
    }
  }
  if (clock > point.perfectTime + tables_.swipe[kBad]) missSwipe(point);
}

void LivePlay::checkSwipePanelHard(Panel& point, float clock) {
  if (input_.laneJudgedThisFrame[point.lane]) return;
  show(point);
  view_.placeNote(point, progressOf(point.spawnTime, clock));
  if (inTurn(point)) {
    swipeTurnSound(point);
    const int j = proSwipeJudge(point, clock);
    if (j >= 0) {
      judgeSwipe(point, j);
      return;
    }
  }
  if (clock > point.perfectTime + tables_.swipe[kBad]) missSwipe(point);
}

void LivePlay::checkTrails(float clock) {
  std::vector<Panel*>& trails = chart_.activeTrails;
  for (int i = static_cast<int>(trails.size()) - 1; i >= 0; --i) {
    Panel& piece = *trails[i];
    if (piece.spawnTime > clock) break;
    checkLocus(piece, clock);
    if (piece.state == Panel::kMissed) trails.erase(trails.begin() + i);
  }
}

void LivePlay::checkLocus(Panel& piece, float clock) {
  if (piece.state == Panel::kHidden) {
    piece.state = Panel::kMoving;
    view_.showTrail(piece);
  }
  const float progress = progressOf(piece.spawnTime, clock);
  view_.placeTrail(piece, progress);
  const Panel& owner = *chart_.allNotes[piece.ownerIndex];
  const bool tailDone = owner.endState == Panel::kJudged || owner.endState == Panel::kMissed;
  if (owner.state == Panel::kMissed || (piece.trailKind == 0 && tailDone) || progress > 1) {
    view_.removeTrail(piece);
    piece.state = Panel::kMissed;
  }
}
