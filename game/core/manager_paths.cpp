// Manager: where resources lie (the downloaded copy under the writable "resource/" first,
// then the packaged file).
// A relative path that would leave "resource/" is never looked up there.
#include <cstdio>

#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace {

constexpr const char* kDownloadFolder = "resource/";
constexpr const char* kHomeBackgroundFallback = "image/bg/bg_home.png";

engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

// The two parts are joined as they stand, so the writable path must bring its own closing slash.
std::string downloadRoot() { return files().getWritablePath() + kDownloadFolder; }

// The downloaded location of a relative path; empty when the path leaves the folder.
std::string downloaded(const std::string& relative) {
  // The check works on the path alone and does not ask whether the file exists. Callers get an
  // empty text for a refused path and have to expect it.
  const auto path = engine::FileUtils::containedPath(downloadRoot(), relative);
  if (!path) {
    engine::logWarning("path refused: leaves the download folder");
    return {};
  }
  return *path;
}

// An absolute path (already resolved) is kept as it is.
std::string downloadedFirst(const std::string& relative) {
  // Lets a result of this function be passed in again unchanged. The empty test comes first
  // because front() needs a character.
  if (!relative.empty() && relative.front() == '/') {
    return relative;
  }
  const std::string copy = downloaded(relative);
  // A refused path and a copy that is not there both give the relative path back. An unchanged
  // result thus tells a caller that no download was found, which getHomeBgPath2 relies on.
  return !copy.empty() && files().isFileExist(copy) ? copy : relative;
}

// Kinds 12, 13 and 21 give the download location without looking for the file; the other numbered
// pictures fall back to the packaged path. For kinds 0, 20 and 21 an id of 0 means no character
// and gets a fixed placeholder.
std::string charaPicture(int kind, int id, int n) {
  switch (kind) {
    case 0:
      return id == 0 ? "image/another/icon_noget.png"
                     : downloadedFirst(engine::formatText("image/chara/icon/icon_chara%d_%d.png", id, n));
    case 10:
      return downloadedFirst(engine::formatText("image/chara/card640/chara%d_%d.png", id, n));
    case 11:
      return downloadedFirst(engine::formatText("image/chara/card160/chara%d_%d.png", id, n));
    case 12:
      return downloaded(engine::formatText("image/chara/large/chara%d_%d.png", id, n));
    case 13:
      return downloaded(engine::formatText("image/chara/large/photo%d_%d.png", id, n));
    case 20:
      return id == 0 ? "image/btn_dmy.png" : downloadedFirst(engine::formatText("image/chara/stand/stand_chara%d_%d.png", id, n));
    case 21:
      return id == 0 ? "image/btn_dmy.png" : downloaded(engine::formatText("image/chara/stand/stand_small_chara%d_%d.png", id, n));
    case 100:
      return "image/chara/card_frame640/card_shadow.png";
    case 101:
      return "image/chara/card_frame160/card_shadow.png";
    case 201:
    case 202:
    case 203:
      // The effect number comes from the kind and n is ignored: id 5 with kind 202 gives
      // "effect_chara5_2.png".
      return downloadedFirst(engine::formatText("image/chara/effect/effect_chara%d_%d.png", id, kind - 200));
    default:
      return {};
  }
}

}  // namespace

std::string Manager::getPathServerImage(const std::string& path) { return downloadedFirst(path); }

std::string Manager::getPathServerSound(const std::string& path) { return downloadedFirst(path); }

std::string Manager::getPathServerLive2d(const std::string& name) {
  const std::string path = getPathServerImage("image/story/" + name);
  // downloadedFirst does not check the packaged file, so this second lookup does. On failure the
  // bare name goes back, without the folder put before it.
  return files().fullPathForFilename(path).empty() ? name : path;
}

std::string Manager::getPathServerPlate(int plateId) {
  const std::string path = getPathServerImage(engine::formatText("image/item/profile/plate_%d.png", plateId));
  return files().fullPathForFilename(path).empty() ? "" : path;
}

std::string Manager::getPathServerItem(int firstId, int secondId, int style) {
  // All three patterns take the same two ints, so one format call serves them: ids 1 and 7 with
  // style 1 give "image/item/item94_1_7.png".
  const char* pattern = style == 1   ? "image/item/item94_%d_%d.png"
                        : style == 2 ? "image/item/item40_%d_%d.png"
                                     : "image/item/item%d_%d.png";
  return downloadedFirst(engine::formatText(pattern, firstId, secondId));
}

std::string Manager::getPathServerItem(int firstId, int secondId) { return getPathServerItem(firstId, secondId, 0); }

// A single id belongs to first id 1: 7 gives "image/item/item1_7.png".
std::string Manager::getPathServerItem(int id) { return getPathServerItem(1, id); }

std::string Manager::getPathServerCharaImage(int charaId, int evolution, int kind) {
  // Evolution counts from 0, the file names from 1: character 12 at evolution 0 has the icon
  // "icon_chara12_1.png".
  return charaPicture(kind, charaId, evolution + 1);
}

std::string Manager::getHomeBgPath2(int variant) {
  const char* patterns[] = {"image/bg/home_1_%d.png", "image/bg/home_2_%d.png", "image/bg/home_3_%d.png"};
  // getDayTimePart() gives 1 to 3, so the index stays within the three patterns; at 18 h it is 2
  // and picks "home_2_". A fourth part of the day would need a fourth pattern.
  const std::string relative = engine::formatText(patterns[getDayTimePart() - 1], variant);
  const std::string path = getPathServerImage(relative);
  // An unchanged path means there is no downloaded copy. The fallback is itself looked up among
  // the downloads first.
  if (path == relative) {
    engine::log("home bg not found %s", relative.c_str());
    return getPathServerImage(kHomeBackgroundFallback);
  }
  return path;
}

std::string Manager::getPathServerJson(const std::string& name) { return downloaded("json/" + name); }

std::string Manager::getPathServerMusic(const std::string& cueSheet) { return downloaded("music/" + cueSheet + ".acb"); }

std::string Manager::getPathServerStory(const std::string& story) {
  // The story name is both folder and file: "s01" gives "story/s01/s01.acb".
  return downloaded("story/" + story + "/" + story + ".acb");
}

std::string Manager::getPathServerLyricsImage(int firstId, int secondId) {
  return downloaded(engine::formatText("image/chara/large/music%d_%d.png", firstId, secondId));
}

std::string Manager::getPathServerSplashMovie(const std::string& name) { return downloaded("image/chara/large/" + name); }

// One fixed name, so every caller shares the same file.
std::string Manager::getPathTweetImage() { return downloaded("tmp_tweet.png"); }

std::string Manager::getPathServerPem(const std::string& name) { return downloaded(name); }

std::string Manager::getPathLocalJson(const std::string& name) { return "json/" + name; }

// Packaged pem files lie in "json/", while getPathServerPem looks directly in the download folder.
std::string Manager::getPathLocalPem(const std::string& name) { return "json/" + name; }

std::string Manager::getPathServerCharaFrame(int type, int rarity, int part) {
  // Frames are never looked up among the downloads; type 2 with rarity 4 gives
  // "icon2_rare4_bg.png".
  if (part == 1) {
    return engine::formatText("image/chara/icon_frame/icon%d_rare%d_bg.png", type, rarity);
  }
  if (part == 2) {
    return engine::formatText("image/chara/icon_frame/icon%d_rare%d_front.png", type, rarity);
  }
  return {};
}

// Removes the whole folder that getPathServerStory points into, so no single story can be kept.
void Manager::removeLocalStoryResource() { files().removeDirectory(downloadRoot() + "story/"); }
