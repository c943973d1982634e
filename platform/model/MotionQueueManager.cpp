/*
 * Plays queued motions together, each at its own fade weight. startMotion marks the running
 * entries for fade-out and appends the new one; updateParam then stamps first starts, writes
 * parameters in queue order and drops finished entries. The times passed to updateParam must come
 * from one clock, because startMotion takes the latest of them as the fade-out start.
 */
#include "model/MotionQueueManager.h"

#include <algorithm>

namespace live2d {

int MotionQueueManager::startMotion(AMotion* motion, bool autoDelete) {
  if (!motion) return -1;
  for (Entry& entry : entries_) {
    if (entry.fadeOutStartMs < 0) entry.fadeOutStartMs = lastNowMs_;
  }
  entries_.push_back(Entry{motion, autoDelete, nextId_, -1, -1});
  return nextId_++;
}

float MotionQueueManager::weightOf(const Entry& entry, int64_t nowMs) {
  const AMotion& m = *entry.motion;
  const int64_t elapsed = nowMs - entry.startMs;
  float weight = m.getFadeIn() > 0 ? std::min(1.0f, static_cast<float>(elapsed) / m.getFadeIn()) : 1.0f;
  // A motion of known length fades out over its last moments; a replaced one from then on.
  int64_t fadeFrom = entry.fadeOutStartMs;
  const int64_t duration = m.getDurationMSec();
  if (duration >= 0) {
    // With start 5000, duration 3000 and a fade-out of 1000, the fade begins at 7000; at 7500 the
    // weight is 0.5 if fade-in is over.
    const int64_t naturalFade = entry.startMs + duration - m.getFadeOut();
    fadeFrom = fadeFrom < 0 ? naturalFade : std::min(fadeFrom, naturalFade);
  }
  if (fadeFrom >= 0 && nowMs > fadeFrom) {
    const float out = m.getFadeOut() > 0 ? 1.0f - static_cast<float>(nowMs - fadeFrom) / m.getFadeOut() : 0.0f;
    weight *= std::max(0.0f, out);
  }
  return std::clamp(weight, 0.0f, 1.0f);
}

bool MotionQueueManager::isDone(const Entry& entry, int64_t nowMs) {
  const int64_t duration = entry.motion->getDurationMSec();
  if (duration >= 0 && nowMs >= entry.startMs + duration) return true;
  return entry.fadeOutStartMs >= 0 && nowMs >= entry.fadeOutStartMs + entry.motion->getFadeOut();
}

bool MotionQueueManager::updateParam(ALive2DModel& model, int64_t nowMs) {
  lastNowMs_ = nowMs;
  // Taken before the removal below, so the call that ends the last motion still returns true.
  const bool ran = !entries_.empty();
  for (Entry& entry : entries_) {
    if (entry.startMs < 0) entry.startMs = nowMs;
    // An entry replaced before its first update has a mark older than its start; moving the mark
    // up gives it the full fade-out.
    if (entry.fadeOutStartMs >= 0 && entry.fadeOutStartMs < entry.startMs) entry.fadeOutStartMs = entry.startMs;
    entry.motion->updateParamExe(model, nowMs - entry.startMs, weightOf(entry, nowMs));
  }
  for (Entry& entry : entries_) {
    if (isDone(entry, nowMs)) release(entry);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.motion == nullptr; });
  return ran;
}

void MotionQueueManager::release(Entry& entry) {
  if (entry.autoDelete) delete entry.motion;
  // The null pointer tells updateParam's erase step which entries to drop.
  entry.motion = nullptr;
}

void MotionQueueManager::stopAllMotions() {
  for (Entry& entry : entries_) release(entry);
  entries_.clear();
}

}  // namespace live2d
