#include "support/LiveTouchScript.h"

#include <algorithm>

#include "data/user/DataUser.h"
#include "scenes/live/LaneInput.h"

namespace {
constexpr float kLaneX0 = 71;
constexpr float kLaneStep = 142;
constexpr float kLaneY = 100;
constexpr float kFlick = 30;
// A flick's finger goes down this long before it flicks; taps and swipes lift this long after.
constexpr float kFlickLead = 0.05f;
constexpr float kLift = 0.05f;
}  // namespace

float LiveTouchScript::touchTimeOf(float chartTime) const {
  return (timeOf_ ? timeOf_(chartTime) : chartTime) + offset_;
}

// The middle of a lane's touch area (moved inward on a wide screen), a little to the side.
engine::Vec2 LiveTouchScript::laneAt(int lane, float dx) {
  const float wide = DataUser::getInstance()->isWideScreen == 1 ? LaneInput::kWideScreenShift : 0;
  return {kLaneX0 + kLaneStep * static_cast<float>(lane) + wide + dx, kLaneY};
}

namespace {
// The first note of a kind in a lane at or after a time: what a finger carries on into.
const Panel* nextInLane(const ChartObjects& chart, int kind, int lane, float from) {
  const Panel* found = nullptr;
  for (const auto& note : chart.allNotes) {
    if (note->kind != kind || note->lane != lane || note->perfectTime < from) continue;
    if (!found || note->perfectTime < found->perfectTime) found = note.get();
  }
  return found;
}
}  // namespace

void LiveTouchScript::scheduleStroke(const ChartObjects& chart, const Panel& head, int touch) {
  int lane = head.lane;
  float dx = 0;
  if (head.intoSwipe) {
    // The long note's finger, still down: a nudge toward the swipe opens it.
    dx = head.swipeDir == 0 ? kFlick : -kFlick;
    slide(touchTimeOf(head.perfectTime), touch, lane, dx);
  } else {
    press(touchTimeOf(head.perfectTime), touch, lane);
  }
  for (const Panel* point : head.chain) {
    lane = point->lane;
    dx = 0;
    slide(touchTimeOf(point->perfectTime), touch, lane, dx);
  }
  const Panel& end = head.chain.empty() ? head : *head.chain.back();
  const Panel* held = end.fromSwipe ? nextInLane(chart, Panel::kLong, lane, end.perfectTime) : nullptr;
  // A chain that ends on a long note keeps its finger down to the note's tail.
  const float liftAt = held && held->endState == Panel::kHidden ? touchTimeOf(held->endPerfectTime) : touchTimeOf(end.perfectTime) + kLift;
  release(liftAt, touch, lane, dx);
}

LiveTouchScript::LiveTouchScript(const ChartObjects& chart, float offset, TimeMap timeOf)
    : offset_(offset), timeOf_(std::move(timeOf)) {
  int touch = 1;
  std::map<const Panel*, int> longFingers;
  for (const auto& note : chart.allNotes) {
    perfectOfTag_[note->id] = note->perfectTime;
    for (const Panel::PanelInfo& tap : note->taps) perfectOfTag_[tap.id] = note->perfectTime;
    // A long note's tail is judged unless a swipe takes its finger on.
    if (note->kind == Panel::kLong && note->endState == Panel::kHidden && !note->intoSwipe) {
      perfectOfTag_[note->id + Panel::kTailTagOffset] = note->endPerfectTime;
    }
    switch (note->kind) {
      case Panel::kTap:
        if (note->flickKind == 0) {
          press(touchTimeOf(note->perfectTime), touch, note->lane);
          release(touchTimeOf(note->perfectTime) + kLift, touch, note->lane, 0);
        } else {
          const float dx = note->flickKind == 1 ? -kFlick : kFlick;
          press(touchTimeOf(note->perfectTime) - kFlickLead, touch, note->lane);
          slide(touchTimeOf(note->perfectTime), touch, note->lane, dx);
          release(touchTimeOf(note->perfectTime) + kLift, touch, note->lane, dx);
        }
        break;
      case Panel::kMultiTap:
        for (const Panel::PanelInfo& tap : note->taps) {
          press(touchTimeOf(note->perfectTime), touch, tap.lane);
          release(touchTimeOf(note->perfectTime) + kLift, touch, tap.lane, 0);
          ++touch;
        }
        break;
      case Panel::kLong: {
        if (note->fromSwipe) break;  // the swipe's finger holds it
        press(touchTimeOf(note->perfectTime), touch, note->lane);
        longFingers[note.get()] = touch;
        if (note->intoSwipe) break;  // the finger goes on into the swipe
        if (note->endState != Panel::kHidden) {
          release(touchTimeOf(note->perfectTime) + kLift, touch, note->lane, 0);
        } else if (note->tailKind == 3 || note->tailKind == 4) {
          const float dx = note->tailKind == 3 ? -kFlick : kFlick;
          slide(touchTimeOf(note->endPerfectTime), touch, note->lane, dx);
          release(touchTimeOf(note->endPerfectTime) + kLift, touch, note->lane, dx);
        } else {
          release(touchTimeOf(note->endPerfectTime), touch, note->lane, 0);
        }
        break;
      }
      default:
        break;
    }
    ++touch;
  }
  for (const auto& note : chart.allNotes) {
    if (note->kind != Panel::kSwipe || note->chainHead) continue;
    int finger = touch++;
    if (note->intoSwipe) {
      // The long note just before the head in its lane is the one whose finger goes on.
      const Panel* before = nullptr;
      for (const auto& [longNote, id] : longFingers) {
        if (longNote->lane == note->lane && longNote->intoSwipe && longNote->perfectTime <= note->perfectTime &&
            (!before || longNote->perfectTime > before->perfectTime)) {
          before = longNote;
          finger = id;
        }
      }
    }
    scheduleStroke(chart, *note, finger);
  }
  std::stable_sort(touches_.begin(), touches_.end(),
                   [](const Touch& a, const Touch& b) { return a.time < b.time; });
}

