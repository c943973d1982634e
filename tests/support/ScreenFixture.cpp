/*
 * Gives each screen test a known starting state and reads back what its screens did. The
 * constructor clears the shared singletons' leftovers, then copies a registered player's database
 * into the test's own writable folder before status and rank are loaded from it. Screens run
 * through the director, and their effects are read from the host record, AppData and the headless
 * audio engine. The pack methods remember the search paths they replace, and the destructor puts
 * them back.
 */
#include "support/ScreenFixture.h"

#include "backend/headless/headless_audio.h"
#include "backend/headless/headless_audio_engine.h"
#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "support/LocalGameServer.h"

#include <filesystem>

namespace {

// A database of a registered player, made once per test program and copied for each test:
// the home screen registers a player without a user id, and no server answers here.
const std::string& registeredDatabase() {
  // Static, so the folder outlasts the first call and the file is still there for every later test
  // to copy.
  static TempDir dir;
  static const std::string path = [] {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string previous = files.getWritablePath();
    // The engine's writable path is the current test's folder by now; it is lent to the template
    // only while the database is made, then put back.
    files.setWritablePath(dir.path());
    DataUser* user = DataUser::getInstance();
    user->prepareDatabase(true);
    FieldMap info = user->userInfo_get();
    info["USER_ID"] = "100000001";
    user->userInfo_update(info);
    files.setWritablePath(previous);
    return dir.path() + "vivluneDb";
  }();
  return path;
}

}  // namespace

ScreenFixture::ScreenFixture() {
  HostActivity::getInstance().reset();
  DataMaster::getInstance()->clearCache();
  DataUser* user = DataUser::getInstance();
  user->previousSceneId = user->currentSceneId = user->sceneSubMode = 0;
  user->jumpTargetId = user->eventType = user->eventId = user->eventListId = 0;
  user->tutorialPhase = 0;
  user->titleMovieName.clear();
  user->sceneAfterMovie = 0;
  user->isMusicSelectSetUp = false;
  user->isWideScreen = 0;
  user->resourceZipCount = 0;
  // A fixed seed, so that random choices repeat from run to run.
  engine::Random::seed(7);
  // Must come before the status and rank are loaded. copy_file throws when the target exists, so
  // the test's folder must not hold a database yet.
  std::filesystem::copy_file(registeredDatabase(), writable.path() + "vivluneDb");
  // The registered player's status and rank in memory, as the game loads them at its start.
  user->setUserStatus();
  user->setUserRankData();
  engine::headless::installAudio();
  for (const char* effect : {"se_btn_positive", "se_btn_negative"}) {
    addSound(std::string("sound/se/") + effect + ".mp3");
  }
}

bool ScreenFixture::useSamplePack() {
  const std::string pack = samplePackDir();
  if (pack.empty()) return false;
  // The constructor's addSound calls have already made a real resource folder here, and a symlink
  // cannot be created over an existing name.
  std::filesystem::remove_all(writable.path() + "resource");
  std::filesystem::create_directory_symlink(pack + "/resource", writable.path() + "resource");
  engine::FileUtils& files = engine::FileUtils::getInstance();
  searchPathsBeforePack_ = files.getSearchPaths();
  files.setSearchPaths({pack + "/assets/"});
  DataMaster::getInstance()->clearCache();
  return true;
}

// Unlike useSamplePack, this leaves the writable resource folder as it is, with the sounds added
// so far, and reaches the pack's resource tree through the second search path.
bool ScreenFixture::useSamplePackPictures() {
  const std::string pack = samplePackDir();
  if (pack.empty()) return false;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  searchPathsBeforePack_ = files.getSearchPaths();
  files.setSearchPaths({pack + "/assets/", pack + "/resource/"});
  return true;
}

// For "sound/se/x.mp3" this creates resource/sound/se and writes x.mp3 there. The content is just
// the word "sound", not audio that could be decoded.
void ScreenFixture::addSound(const std::string& relativePath) {
  const std::string path = writable.path() + "resource/" + relativePath;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.createDirectory(path.substr(0, path.rfind('/')));
  files.writeFileAtomically(path, "sound");
}

ScreenFixture::~ScreenFixture() {
  // Screens go first, while the writable folder still exists: members such as writable are
  // destroyed only after this body.
  engine::Director::getInstance()->reset();
  HostActivity::getInstance().reset();
  // Filled only by the pack methods, so a test without the pack leaves the search paths alone.
  if (!searchPathsBeforePack_.empty()) {
    engine::FileUtils::getInstance().setSearchPaths(searchPathsBeforePack_);
    DataMaster::getInstance()->clearCache();
  }
}

// One frame is stepped so that the new scene is running before it is looked up. The result is null
// if the running screen is of another type.
RecordingScreen* ScreenFixture::runRecordingScreen() {
  engine::Scene* scene = RecordingScreen::createScene();
  engine::Director::getInstance()->replaceScene(scene);
  backend.stepFrames(1);
  return dynamic_cast<RecordingScreen*>(Base::getRunningBase());
}

std::vector<std::string> ScreenFixture::analytics() const {
  std::vector<std::string> out;
  for (const HostCommand& command : HostActivity::getInstance().record()) {
    if (command.name == "onGA") {
      out.push_back(command.s2 + "/" + command.s3);
    }
  }
  return out;
}

std::string ScreenFixture::currentBgm() const { return AppData::getString("SAVED_KEY_CURRENT_BGM"); }

// Keeps what follows the folder's name, wherever it stands in the path: with "sound/se/", a path
// ending in "resource/sound/se/x.mp3" gives "x.mp3".
std::vector<std::string> ScreenFixture::played(const std::string& folder) const {
  std::vector<std::string> out;
  for (const auto& sound : engine::headless::currentAudioEngine()->plays()) {
    const size_t at = sound.path.find(folder);
    if (at != std::string::npos) {
      out.push_back(sound.path.substr(at + folder.size()));
    }
  }
  return out;
}
