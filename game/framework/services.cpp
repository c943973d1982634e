/*
 * Thin forwarders that give framework code the game's own helpers for paths, analytics, files,
 * download progress and the store page, so callers need only Services.h.
 */
#include "framework/Services.h"

#include "app/GameConfig.h"
#include "app/HostActivity.h"
#include "app/Manager.h"
#include "app/NativeLauncher.h"
#include "engine/FileUtils.h"
#include "net/DataServer.h"

namespace services {

namespace {
constexpr const char* kStorePagePath = "/apps/zq_ios/store.html";
}

void reportScreen(const std::string& screenName) {
  NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "showScreen", screenName.c_str(), 1, 0, 0);
}

std::string serverImagePath(const std::string& path) { return Manager::getPathServerImage(path); }

std::string serverSoundPath(const std::string& path) { return Manager::getPathServerSound(path); }

bool fileExists(const std::string& path) { return engine::FileUtils::getInstance().isFileExist(path); }

int downloadProgress() { return DataServer::getInstance()->getProgressValue(); }

// The path constant brings its own leading slash, so the configured origin is joined to it by
// plain concatenation.
void openStorePage() { HostActivity::openWithDesktop(GameConfig::get().promotion.origin() + kStorePagePath); }

}  // namespace services
