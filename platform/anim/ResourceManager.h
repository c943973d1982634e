// The loaded animation projects, by name ("ssbp/gacha/NewProject.ssbp" is "NewProject").
#pragma once

#include <map>
#include <memory>
#include <string>

#include "anim/AnimProject.h"

namespace ss {

class ResourceManager {
 public:
  static ResourceManager* getInstance();

  // The project's name, or the empty string when the file did not load.
  std::string addData(const std::string& path);
  // Players that still hold a project keep it until they let go.
  void removeAllData();
  std::shared_ptr<const AnimProject> getData(const std::string& name) const;

 private:
  std::map<std::string, std::shared_ptr<const AnimProject>> projects_;
};

}  // namespace ss
