// Seasonal title looks, stale title movies, home banners and the patch history.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace mr = masterrows;

namespace {

constexpr const char* kSplashFile = "master_splash.json";

// Whether a column's text counts as unset is left to namesNothing, so the getters and the movie
// cleanup agree on it.
bool isSet(const FieldMap& row, const char* column) { return !namesNothing(mr::textOf(row, column)); }

}  // namespace

const FieldMapList& DataMaster::getSplash() { return shared(kSplashFile); }

// Each generated getter returns the first open row that has its own column set. The four searches
// are independent: if the first open row has IMG but no BGM, the image comes from it and the music
// from a later open row.
#define VL_OPEN_SPLASH(getter, column)                                                     \
  FieldMap DataMaster::getter() {                                                          \
    const int64_t now = engine::Clock::now();                                              \
    return mr::firstRow(*table(kSplashFile), [now](const FieldMap& row) {                  \
      return mr::isOpenNow(row, now) && isSet(row, column);                                \
    });                                                                                    \
  }

VL_OPEN_SPLASH(getOpenTitleImg, "IMG")
VL_OPEN_SPLASH(getOpenStartBtn, "START_BTN")
VL_OPEN_SPLASH(getOpenTitleBgm, "BGM")
VL_OPEN_SPLASH(getOpenTitleMovie, "MOVIE")

#undef VL_OPEN_SPLASH

void DataMaster::deleteTitleMovie() {
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  const int64_t now = engine::Clock::now();
  for (const FieldMap& row : *table(kSplashFile)) {
    // A row without a movie names no file, and the movie of an open row can still be the one
    // getOpenTitleMovie returns.
    if (!isSet(row, "MOVIE") || mr::isOpenNow(row, now)) continue;
    // The name comes from a downloaded table: a name that leaves the download folder is refused.
    const std::string path = Manager::getPathServerSplashMovie(mr::textOf(row, "MOVIE"));
    // An empty path marks a refused name. Testing for the file first lets the cleanup run again
    // after the movie is gone.
    if (!path.empty() && files.isFileExist(path)) files.removeFile(path);
  }
}

const FieldMapList& DataMaster::getTopBannerInfo() { return shared("master_top_banner.json"); }

// The dates are tested on every call, so the list changes as banners open and close;
// getTopBannerInfo ignores them.
FieldMapList DataMaster::getTopBannerInfoByDate() {
  const int64_t now = engine::Clock::now();
  return mr::rowsWhere(*table("master_top_banner.json"), [now](const FieldMap& row) { return mr::isOpenNow(row, now); });
}

FieldMapList DataMaster::getTopButtonDataByDate() {
  const int64_t now = engine::Clock::now();
  return mr::rowsWhere(*table("master_topbutton.json"), [now](const FieldMap& row) { return mr::isOpenNow(row, now); });
}

const FieldMapList& DataMaster::getPatch() { return shared("master_patch.json"); }

// Records when this player first met each patch.
void DataMaster::checkPatch() {
  const auto player = user();
  const int now = static_cast<int>(engine::Clock::now());
  for (const FieldMap& patch : *table("master_patch.json")) {
    const int id = mr::intOf(patch, "ID");
    // Only patches without a history row are inserted, so a repeated call keeps the first time
    // already stored.
    if (player->patchHistory_get(id).empty()) {
      // Both values are written as text, not as numbers.
      player->patchHistory_insert({{"ID", std::to_string(id)}, {"SYSTEM_FIRST_TIME", std::to_string(now)}});
    }
  }
}

const FieldMapList& DataMaster::getPatchDetail(const std::string& name) { return shared(mr::fileName("master_%s.json", name)); }
