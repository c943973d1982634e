#include "support/ProcessState.h"

#include <string>
#include <vector>

#include "core/CRIUtil.h"
#include "core/GameConfig.h"
#include "core/HostActivity.h"
#include "audio/Library.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "net/DataServer.h"
#include "support/MainThreadPump.h"

namespace {

// Where the program found its files when it started, before any test moved them.
struct StartingFiles {
  std::string writablePath;
  std::vector<std::string> searchPaths;
};

const StartingFiles& startingFiles() {
  static const StartingFiles files{engine::FileUtils::getInstance().getWritablePath(),
                                   engine::FileUtils::getInstance().getSearchPaths()};
  return files;
}

// Whether the program's debug lines reached stderr when it started.
bool startedVerbose() {
  static const bool verbose = engine::isVerboseLog();
  return verbose;
}

}  // namespace

void endSound() {
  CRIUtil::finalizeAll();
  // The application's own start brings the library up apart from the middleware's count.
  audio::Library::getInstance().finalize();
}

void endRequests() {
  drainLateCompletions();
  DataServer::getInstance()->forgetTokenRenewal();
}

void startAsFreshProcess() {
  // Made before the director on the first call, the pool outlives the director, whose end
  // drains it once more at the program's exit.
  engine::AutoreleasePool::drain();
  engine::Director::getInstance()->reset();
  // Late completions report to the running screen (none now), never to a test's own link.
  DataServer* client = DataServer::getInstance();
  client->setSceneLink(nullptr);
  client->setUserLink(nullptr);
  client->setTransport({});
  endRequests();
  endSound();
  audio::Library::setDeviceFactory(nullptr);
  engine::AudioEngine::install(nullptr);
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setWritablePath(startingFiles().writablePath);
  files.setSearchPaths(startingFiles().searchPaths);
  DataMaster::getInstance()->clearCache();
  DataUser::discardInstance();
  HostActivity::getInstance().reset();
  GameConfig::reset();
  engine::Clock::reset();
  engine::Clock::setTimeZone("");
  engine::Random::reset();
  engine::setLogSink(nullptr);
  engine::setVerboseLog(startedVerbose());
}
