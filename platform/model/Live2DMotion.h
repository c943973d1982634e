// A body motion (".mtn"): a value curve per parameter, sampled at the motion's fps.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/AMotion.h"

namespace live2d {

class Live2DMotion : public AMotion {
 public:
  // nullptr (and a log line) for data that is not a motion.
  static Live2DMotion* loadMotion(std::string_view bytes);

  void setLoop(bool loop) { loop_ = loop; }
  int64_t getDurationMSec() const override;
  void updateParamExe(ALive2DModel& model, int64_t elapsedMs, float weight) override;

 private:
  float valueAt(const std::vector<float>& curve, double frame) const;

  float fps_ = 30;
  size_t frames_ = 0;
  std::map<std::string, std::vector<float>> curves_;
  bool loop_ = false;
};

}  // namespace live2d
