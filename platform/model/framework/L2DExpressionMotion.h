// A facial expression (".exp.json"): parameter offsets held until another replaces it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/AMotion.h"

namespace live2d::framework {

class L2DExpressionMotion : public AMotion {
 public:
  enum class Calc { add, multiply, set };

  // nullptr (and a log line) for data that is not an expression.
  static L2DExpressionMotion* loadJson(std::string_view bytes);

  int64_t getDurationMSec() const override { return -1; }
  void updateParamExe(ALive2DModel& model, int64_t elapsedMs, float weight) override;

 private:
  struct Param {
    std::string id;
    float value;
    Calc calc;
  };
  std::vector<Param> params_;
};

}  // namespace live2d::framework
