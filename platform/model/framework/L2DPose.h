// Pose ("pose.json"): groups of alternative parts (arm down, arm up) of which one shows,
// chosen by a parameter.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace live2d {
class ALive2DModel;
}

namespace live2d::framework {

class L2DPose {
 public:
  // nullptr (and a log line) for data that is not a pose.
  static std::unique_ptr<L2DPose> load(std::string_view bytes);
  void updateParam(ALive2DModel& model) const;

 private:
  struct Group {
    std::string param;
    std::vector<std::string> parts;
  };
  std::vector<Group> groups_;
};

}  // namespace live2d::framework
