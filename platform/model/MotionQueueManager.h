// Runs motions with cross-fades: a new start fades in while the ones before it fade out.
// Motions stay owned by the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "model/AMotion.h"

namespace live2d {

class ALive2DModel;

class MotionQueueManager {
 public:
  // Starts at the time of the next updateParam. autoDelete hands the motion over.
  int startMotion(AMotion* motion, bool autoDelete);
  // Writes every running motion's parameters at nowMs and drops the ones that are done.
  // False when nothing ran.
  bool updateParam(ALive2DModel& model, int64_t nowMs);
  bool isFinished() const { return entries_.empty(); }
  void stopAllMotions();
  ~MotionQueueManager() { stopAllMotions(); }

 private:
  struct Entry {
    AMotion* motion;
    bool autoDelete;
    int id;
    int64_t startMs;  // -1 until its first update
    int64_t fadeOutStartMs;  // -1 while not fading out
  };
  static float weightOf(const Entry& entry, int64_t nowMs);
  static bool isDone(const Entry& entry, int64_t nowMs);
  void release(Entry& entry);

  std::vector<Entry> entries_;
  int nextId_ = 0;
  int64_t lastNowMs_ = 0;
};

}  // namespace live2d
