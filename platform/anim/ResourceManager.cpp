/*
 * Loads projects from files and shares them read-only through one process-wide instance, under the
 * name stored in each project.
 */
#include "anim/ResourceManager.h"

namespace ss {

ResourceManager* ResourceManager::getInstance() {
  static ResourceManager manager;
  return &manager;
}

std::string ResourceManager::addData(const std::string& path) {
  auto project = AnimProject::load(path);
  if (!project) return {};
  const std::string name = project->name;
  // Loading a name already present replaces the map's entry; earlier holders keep the old project.
  projects_[name] = std::make_shared<const AnimProject>(std::move(*project));
  return name;
}

void ResourceManager::removeAllData() { projects_.clear(); }

std::shared_ptr<const AnimProject> ResourceManager::getData(const std::string& name) const {
  const auto it = projects_.find(name);
  return it == projects_.end() ? nullptr : it->second;
}

}  // namespace ss
