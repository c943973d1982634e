// Physics ("physics.json"): parameters that follow others as damped springs, so hair and
// ribbons swing after the head moves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace live2d {
class ALive2DModel;
}

namespace live2d::framework {

class L2DPhysics {
 public:
  // nullptr (and a log line) for data that is not a physics file.
  static std::unique_ptr<L2DPhysics> load(std::string_view bytes);
  void updateParam(ALive2DModel& model, int64_t nowMs);

 private:
  struct Spring {
    std::string source;
    std::string target;
    float scale;
    float stiffness;
    float damping;
    float value = 0;
    float velocity = 0;
  };
  std::vector<Spring> springs_;
  int64_t lastMs_ = -1;
};

}  // namespace live2d::framework
