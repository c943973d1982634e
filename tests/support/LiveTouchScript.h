// LiveTouchScript: the touches of a player who hits every note of a chart at its perfect
// time plus an offset: taps, flicks, simultaneous taps, long notes held to their tails (a
// flick at a flick tail) and swipe chains slid through their points, a finger going on from
// a long note into its swipe. Times are song seconds; lanes are touched at laneAt.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Types.h"
#include "scenes/live/ChartBuilder.h"

class LiveTouchScript {
 public:
  enum class Phase { Began, Moved, Ended };
  struct Touch {
    float time;
    Phase phase;
    int touch;
    int lane;
    float dx;
  };

  // The song time a note of the chart is touched for, from its time in the chart.
  using TimeMap = std::function<float(float)>;

  // Each note touched at its time in the chart, or at the time timeOf gives for it, plus offset.
  LiveTouchScript(const ChartObjects& chart, float offset, TimeMap timeOf = {});

  // In time order.
  const std::vector<Touch>& touches() const { return touches_; }
  // The perfect time in the chart of each judged object by its tag.
  const std::map<int, float>& perfectTimes() const { return perfectOfTag_; }
  // The song time a note of the chart at chartTime is touched for, offset included.
  float touchTimeOf(float chartTime) const;
  // Where a finger touches a lane (design coordinates), moved dx sideways.
  static engine::Vec2 laneAt(int lane, float dx = 0);

 private:
  void scheduleStroke(const ChartObjects& chart, const Panel& head, int touch);
  void press(float time, int touch, int lane) { touches_.push_back({time, Phase::Began, touch, lane, 0}); }
  void slide(float time, int touch, int lane, float dx) { touches_.push_back({time, Phase::Moved, touch, lane, dx}); }
  void release(float time, int touch, int lane, float dx) { touches_.push_back({time, Phase::Ended, touch, lane, dx}); }

  float offset_;
  TimeMap timeOf_;
  std::vector<Touch> touches_;
  std::map<int, float> perfectOfTag_;
};
