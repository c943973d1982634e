/*
 * Runs one frame of a live against the song clock. step walks the active notes, then the active
 * trails; each due note goes by its kind to a check that shows it, moves it by its travel progress
 * and looks for input in its lane. A judgement goes through the score, and the effective value
 * that comes back drives the judgement picture and the tap sound. laneJudgedThisFrame and the
 * locked touch ids live in the lane input and limit what one input can serve; nothing here resets
 * them.
 */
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

// Notes go first so that a trail sees the state its owner reached in this same frame.
void LivePlay::step(float clock) {
  checkNotes(clock);
  checkTrails(clock);
}

void LivePlay::checkNotes(float clock) {
  std::vector<Panel*>& notes = chart_.activeNotes;
  // Walks from the back, where the earliest spawn must be: the first note still to come ends the
  // loop. Going backwards also lets erase drop the current entry without disturbing the indices
  // still to visit.
  for (int i = static_cast<int>(notes.size()) - 1; i >= 0; --i) {
    Panel& note = *notes[i];
    if (note.spawnTime > clock) break;
    // Finished notes leave the active list; the chart keeps owning them (trails and chains
    // still read them).
    if (checkNote(note, clock)) notes.erase(notes.begin() + i);
  }
}

// Returns true once the note is finished. States are compared by order, so kJudged and kMissed
// must stay above kMoving in the enum. A note of an unknown kind is dropped at once.
bool LivePlay::checkNote(Panel& note, float clock) {
  switch (note.kind) {
    case Panel::kTap:
      if (note.state <= Panel::kMoving) checkSinglePanel(note, clock);
      return note.state >= Panel::kJudged;
    case Panel::kLong:
      if (note.state != Panel::kMissed && note.endState != Panel::kMissed) checkLongTapPanel(note, clock);
      // A long note is done when either end is missed or both are judged; a judged head alone
      // keeps it active for its tail.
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

void LivePlay::judged(int tag, float offset) {
  view_.hitEffect(tag);
  view_.judgedAt(tag, offset);
}

// Does its work once per note, on leaving kHidden. Long tails and the taps of a multi-tap raise
// spawnedCount_ themselves, so a long note whose tail appears counts as 2.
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
  const int lane = note.lane;
  // A press judges one note; a flick is a lane's state, judged once a frame.
  if (note.flickKind != 0 && input_.laneJudgedThisFrame[lane]) return;
  show(note);
  view_.placeNote(note, progressOf(note.spawnTime, clock));
  int j = -1;
  float at = clock;
  if (note.flickKind == 0) {
    // takePress hands over a press that fits this note's widest window. It is judged by the time
    // it happened, not by the frame's clock, so a slow frame does not worsen the judgement.
    if (const auto press = input_.takePress(lane, note.perfectTime, tables_.tap[kBad], clock)) {
      at = In::timeOf(press->time, clock);
      j = judgeOf(std::fabs(at - note.perfectTime), tables_.tap);
      // The lock keeps this finger from also starting a swipe chain, since normalSwipeJudge
      // refuses a locked touch for a chain's head.
      input_.setLockId(press->touchId);
    }
  } else if (input_.laneFlickState[lane] == (note.flickKind == 1 ? In::kFlickLeft : In::kFlickRight)) {
    at = In::timeOf(input_.laneFlickTime[lane], clock);
    j = judgeOf(std::fabs(at - note.perfectTime), tables_.tap);
  }
  if (j >= 0) {
    view_.laneParticle(lane, j);
    const int e = score_.setJudge(j);
    view_.judgementShown(e);
    if (note.flickKind == 0) {
      view_.tapSound(e);
    } else {
      view_.swipeSound();
    }
    note.state = Panel::kJudged;
    judged(note.id, at - note.perfectTime);
    input_.laneJudgedThisFrame[lane] = true;
  } else if (clock > note.perfectTime + tables_.tap[kBad]) {
    missNote(note);
  }
}

// Each tap of the group is shown, moved and judged in its own lane, but the group enters the score
// once, when its last tap has a result.
void LivePlay::checkMultiTapPanel(Panel& note, float clock) {
  for (Panel::PanelInfo& tap : note.taps) {
    const int lane = tap.lane;
    if (tap.state == Panel::kHidden) {
      tap.state = Panel::kMoving;
      view_.showTap(note, tap);
      ++spawnedCount_;
    }
    if (tap.state != Panel::kMoving) continue;
    view_.placeTap(tap, progressOf(note.spawnTime, clock));
    if (const auto press = input_.takePress(lane, note.perfectTime, tables_.tap[kBad], clock)) {
      const float at = In::timeOf(press->time, clock);
      const int j = judgeOf(std::fabs(at - note.perfectTime), tables_.tap);
      view_.laneParticle(lane, j);
      input_.setLockId(press->touchId);
      tap.judge = j;
      tap.state = Panel::kJudged;
      judged(tap.id, at - note.perfectTime);
      input_.laneJudgedThisFrame[lane] = true;
    } else if (clock > note.perfectTime + tables_.tap[kBad]) {
      tap.judge = kMiss;
      view_.laneParticle(lane, kMiss);
      view_.removeNote(tap.id);
      tap.state = Panel::kMissed;
    }
  }
  // Judgements grow from best to worst, so max finds the worst and min the best. Both start at the
  // opposite end so that the first tap replaces them.
  int worst = kPerfect;
  int best = kMiss;
  for (const Panel::PanelInfo& tap : note.taps) {
    // A tap without a result ends the frame's work here; the group is tried again in the next
    // frame.
    if (tap.judge < 0) return;
    worst = std::max(worst, tap.judge);
    best = std::min(best, tap.judge);
  }
  // The worst tap decides for all: GREAT and BAD on two lanes score as one BAD judgement with a
  // count of 2.
  const int e = score_.setJudge(worst, static_cast<int>(note.taps.size()));
  view_.judgementShown(e);
  // The sound follows the best tap, or the effective judgement if skills made that better. The
  // kBad limit gives a fully missed group the BAD sound, because tapSound is silent for a MISS.
  view_.tapSound(std::min({e, best, static_cast<int>(kBad)}));
  note.tapsDone = true;
}

void LivePlay::longHead(Panel& note, float clock) {
  const int lane = note.lane;
  view_.placeNote(note, progressOf(note.spawnTime, clock));
  // Such a head gives no score, combo or judgement picture; it only starts the hold. The finger
  // must be holding within the GOOD window.
  if (note.fromSwipe) {
    // A long note that continues a swipe is taken by the finger that arrives holding.
    const float d = std::fabs(clock - note.perfectTime);
    if (!input_.laneJudgedThisFrame[lane] && d <= tables_.tap[kGood] && input_.laneTouchState[lane] == In::kHeld) {
      note.state = Panel::kJudged;
      view_.hitEffect(note.id);
      view_.holdParticle(lane, true);
    }
  } else if (const auto press = input_.takePress(lane, note.perfectTime, tables_.tap[kBad], clock)) {
    const float at = In::timeOf(press->time, clock);
    const int j = judgeOf(std::fabs(at - note.perfectTime), tables_.tap);
    view_.laneParticle(lane, j);
    // Only GOOD or better lights the hold particle, though a BAD head still leaves the tail to be
    // judged.
    if (j <= kGood) view_.holdParticle(lane, true);
    const int e = score_.setJudge(j);
    view_.judgementShown(e);
    view_.tapSound(e);
    note.state = Panel::kJudged;
    judged(note.id, at - note.perfectTime);
    input_.laneJudgedThisFrame[lane] = true;
  }
  // Missing the head ends the whole note: a single MISS is scored and the tail is closed without
  // one of its own.
  if (note.state == Panel::kMoving && clock > note.perfectTime + tables_.tap[kBad]) {
    missNote(note);
    view_.removeNote(note.id + Panel::kTailTagOffset);
    note.endState = Panel::kMissed;
  }
}

void LivePlay::longTail(Panel& note, float clock) {
  const int lane = note.lane;
  // The tail has its own spawn time and travels separately from the head.
  if (note.endState == Panel::kHidden && clock >= note.endSpawnTime) {
    note.endState = Panel::kMoving;
    view_.showTail(note);
    ++spawnedCount_;
  }
  if (note.endState != Panel::kMoving) return;
  view_.placeTail(note, progressOf(note.endSpawnTime, clock));
  const int tailTag = note.id + Panel::kTailTagOffset;
  // A press that judged the head has marked the lane, so that head and tail cannot both be taken
  // in one frame.
  if (note.state == Panel::kJudged && !input_.laneJudgedThisFrame[lane]) {
    const int touch = input_.laneTouchState[lane];
    const float releasedAt = In::timeOf(input_.laneReleaseTime[lane], clock);
    // A tail that leads into a swipe is taken by a finger still holding or just released within
    // the GOOD window, and scores nothing then.
    if (note.intoSwipe) {
      const float d = std::fabs((touch == In::kReleased ? releasedAt : clock) - note.endPerfectTime);
      bool taken = d <= tables_.tap[kGood] && (touch == In::kHeld || touch == In::kReleased);
      if (!taken && touch == In::kReleased && d <= tables_.tap[kBad]) {
        // A release outside GOOD but inside BAD breaks the combo. The count of 0 adds no combo,
        // while countOne still books one BAD and one point of damage.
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
      // Tail kind 3 wants a left flick, 4 a right flick, and any other kind a release.
      const bool input = note.tailKind == 3   ? input_.laneFlickState[lane] == In::kFlickLeft
                         : note.tailKind == 4 ? input_.laneFlickState[lane] == In::kFlickRight
                                              : touch == In::kReleased;
      if (input) {
        const float at = flick ? In::timeOf(input_.laneFlickTime[lane], clock) : releasedAt;
        const int window = judgeOf(std::fabs(at - note.endPerfectTime), tables_.tap);
        // Letting go far from the perfect time ends the note as a BAD instead of being ignored, so
        // a moving tail cannot be released and caught again.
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
        judged(tailTag, at - note.endPerfectTime);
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
  show(note);
  // longHead may judge or miss the head, so the state is read again before going on to the tail.
  if (note.state == Panel::kMoving) longHead(note, clock);
  if (note.state == Panel::kMissed) return;
  longTail(note, clock);
}

// Chain points are taken strictly in order. Judging the head sets chainJudged to 0, which opens
// the point with chainIndex 0; judging that one makes it 1 and opens the next. A head is always in
// turn.
bool LivePlay::inTurn(const Panel& point) const {
  return !point.chainHead || point.chainHead->chainJudged == point.chainIndex;
}

void LivePlay::swipeTurnSound(Panel& point) {
  if (!point.hasTurn) return;
  int heard = 0;
  // Either lane of the turn may report the reversal, and each that does plays the sound. Clearing
  // hasTurn keeps later frames from repeating it.
  for (const int lane : {point.turnLane, point.lane}) {
    if (lane >= 0 && lane < LaneInput::kLanes && input_.laneReverse[lane] == point.turnReverse) {
      view_.swipeSound();
      ++heard;
    }
  }
  if (heard > 0) point.hasTurn = false;
}

// Finds the swipe judgement outside pro mode, from the lane's swipe mark or a press. A judge of -1
// means nothing is taken this frame. It may clear the mark, which is why the input is not
// read-only here.
LivePlay::SwipeInput LivePlay::normalSwipeJudge(Panel& point, float clock) {
  const int lane = point.lane;
  int& mark = point.swipeDir == 0 ? input_.laneSwipeRightFrames[lane] : input_.laneSwipeLeftFrames[lane];
  const bool isHead = point.chainHead == nullptr;
  const bool afterLong = isHead && point.intoSwipe;
  const In::Press* press = afterLong ? nullptr : input_.firstPress(lane);
  // Only a head minds the lock; later points of a chain are meant to be taken by the finger that
  // took the head.
  const bool locked = isHead && input_.isLockedId(input_.laneSwipeTouchId[lane]);
  // The swipe mark when there is one, else the press.
  const float at = mark > 0 || !press ? In::timeOf(input_.laneSwipeTime[lane], clock) : In::timeOf(press->time, clock);
  const bool now = afterLong ? mark > 0 : (mark > 0 || press) && !locked;
  const bool early = at <= point.perfectTime;
  // An early GREAT or GOOD counts only in the mark's first frame or on a press. An older mark
  // waits for the PERFECT or late branches, where any live mark will do.
  const bool earlyNow = afterLong ? mark == 1 : (mark == 1 || press) && !locked;
  const int window = judgeOf(std::fabs(at - point.perfectTime), tables_.swipe);
  switch (window) {
    case kPerfect:
      return {now ? kPerfect : -1, at};
    case kGreat:
    case kGood:
      return {(early ? earlyNow : now) ? window : -1, at};
    case kBad:
      // An input in the early BAD range is not judged, so the player can still hit the point.
      // After a long note the mark is cleared too, so it cannot carry on into a better window.
      if (early) {
        if (afterLong) mark = 0;
        return {-1, at};
      }
      // A late pass-through point is softened to GOOD, because judgeSwipe clears the chain on a
      // BAD.
      return {now ? (point.isScored ? kBad : kGood) : -1, at};
    default:
      return {-1, at};
  }
}

// The pro mode judgement asks for real finger movement. A head after a long note needs a slide or
// move in the swipe's direction, a plain head a press or a finger sliding in, and a later point
// any sign that the finger has reached or crossed its lane.
LivePlay::SwipeInput LivePlay::proSwipeJudge(const Panel& point, float clock) const {
  const int lane = point.lane;
  const bool right = point.swipeDir == 0;
  const auto& touch = input_.laneTouchState;
  const In::Press* press = input_.firstPress(lane);
  float at = In::timeOf(input_.laneSlideTime[lane], clock);
  bool input = false;
  if (!point.chainHead && point.intoSwipe) {
    input = right ? (input_.laneSlideOut[lane] == In::kSlideRight || input_.laneMoveDir[lane] == In::kMoveRight)
                  : (input_.laneSlideOut[lane] == In::kSlideLeft || input_.laneMoveDir[lane] == In::kMoveLeft);
  } else if (!point.chainHead) {
    input = touch[lane] == In::kPressed || touch[lane] == In::kSlidIn;
    if (touch[lane] == In::kPressed && press) at = In::timeOf(press->time, clock);
  } else {
    // The lane the finger comes from: a right swipe to lane 3 looks at lane 2 for a slide to the
    // right.
    const int neighbour = right ? lane - 1 : lane + 1;
    const int outward = right ? In::kSlideRight : In::kSlideLeft;
    const bool here = touch[lane] == In::kPressed || touch[lane] == In::kHeld || touch[lane] == In::kSlidIn;
    const bool fromNeighbour = neighbour >= 0 && neighbour < LaneInput::kLanes && input_.laneSlideOut[neighbour] == outward;
    const bool skipped = input_.laneSlideSkip[lane] == outward;
    input = here || fromNeighbour || skipped;
    // The time follows the strongest evidence: the press itself, the current clock for a holding
    // finger, or the moment the neighbour was left. A finger that slid in keeps the lane's own
    // slide time.
    if (touch[lane] == In::kPressed && press) {
      at = In::timeOf(press->time, clock);
    } else if (touch[lane] == In::kHeld) {
      at = clock;
    } else if (fromNeighbour && touch[lane] != In::kSlidIn) {
      at = In::timeOf(input_.laneSlideTime[neighbour], clock);
    }
  }
  if (!input) return {-1, at};
  const int window = judgeOf(std::fabs(at - point.perfectTime), tables_.swipe);
  // Early BADs do count here, unlike outside pro mode; only pass-through points are raised to
  // GOOD.
  if (window == kBad && !point.isScored) return {kGood, at};
  return {window, at};
}

// Drops the chain's other points that are on screen, without scoring them. Hidden points stay as
// they are and come up at their own spawn time.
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

void LivePlay::judgeSwipe(Panel& point, int judge, float at) {
  view_.laneParticle(point.lane, judge);
  // A chain point advances its head's counter, which lets inTurn accept the next point; a head
  // starts the count.
  if (point.chainHead) {
    ++point.chainHead->chainJudged;
  } else {
    point.chainJudged = 0;
  }
  // A pass-through point moves the chain on and shows its effect, but touches neither score nor
  // combo.
  if (point.isScored) {
    view_.judgementShown(score_.setJudge(judge));
    view_.swipeSound();
  }
  point.state = Panel::kJudged;
  judged(point.id, at - point.perfectTime);
  input_.laneJudgedThisFrame[point.lane] = true;
  if (judge == kBad) clearChain(point);
}

// chainJudged is not advanced, so after a missed chain point the later ones never come in turn and
// run out as misses too.
void LivePlay::missSwipe(Panel& point) {
  // A pass-through point's miss breaks the combo but costs no life.
  view_.judgementShown(point.isScored ? score_.setJudge(kMiss) : score_.setJudge(kMiss, 1, 0));
  view_.laneParticle(point.lane, kMiss);
  view_.removeNote(point.id);
  point.state = Panel::kMissed;
  clearChain(point);
}

void LivePlay::checkSwipePanel(Panel& point, float clock) {
  // One judgement per lane and frame: a second point in this lane waits, including its showing and
  // its miss.
  if (input_.laneJudgedThisFrame[point.lane]) return;
  show(point);
  view_.placeNote(point, progressOf(point.spawnTime, clock));
  if (inTurn(point)) {
    swipeTurnSound(point);
    const SwipeInput swipe = normalSwipeJudge(point, clock);
    if (swipe.judge >= 0) {
      judgeSwipe(point, swipe.judge, swipe.at);
      const int touchId = input_.laneSwipeTouchId[point.lane];
      // Locks the finger that took the head, so it cannot start another chain as well.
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
    const SwipeInput swipe = proSwipeJudge(point, clock);
    if (swipe.judge >= 0) {
      judgeSwipe(point, swipe.judge, swipe.at);
      return;
    }
  }
  if (clock > point.perfectTime + tables_.swipe[kBad]) missSwipe(point);
}

// Same order rule as checkNotes: the earliest spawn sits at the back.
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
  // The owner may have left the active list long ago, so it is looked up among all the chart's
  // notes.
  const Panel& owner = *chart_.allNotes[piece.ownerIndex];
  const bool tailDone = owner.endState == Panel::kJudged || owner.endState == Panel::kMissed;
  // kMissed only marks the piece as gone. A piece of kind 0 goes with its long note's tail, any
  // piece goes when its owner is missed or when it has travelled its full way.
  if (owner.state == Panel::kMissed || (piece.trailKind == 0 && tailDone) || progress > 1) {
    view_.removeTrail(piece);
    piece.state = Panel::kMissed;
  }
}
