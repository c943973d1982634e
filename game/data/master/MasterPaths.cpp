/*
 * Resolves a resource name to its downloaded copy under the writable directory, or else to the
 * relative name itself.
 */
#include "data/master/MasterPaths.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace masterpaths {

std::string serverPath(const std::string& relative) {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const auto downloaded = engine::FileUtils::containedPath(files.getWritablePath() + "resource/", relative);
  if (!downloaded) {
    engine::log("master: refusing resource path %s", relative.c_str());
    // An empty path marks a refusal, and exists() answers false for it.
    return {};
  }
  // The relative name is returned untested; exists() tells whether it resolves.
  return files.isFileExist(*downloaded) ? *downloaded : relative;
}

bool exists(const std::string& path) {
  return !path.empty() && !engine::FileUtils::getInstance().fullPathForFilename(path).empty();
}

}  // namespace masterpaths
