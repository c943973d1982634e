// Feeds arbitrary bytes as the body of every answer the server client reads (registration,
// name check, token, full and simple server information, web versions, one-time address,
// both score posts) over loopback HTTP. Any crash, sanitizer report or escaping exception is
// a finding; popups and events are ignored.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/GameConfig.h"
#include "engine/MainThread.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"

namespace {

constexpr int kSimpleServerInfo = 1;

class QuietScene : public SceneLink {
 public:
  void eventFromView(const std::string&) override { ++ends; }
  void showLoading() override {}
  void closeLoading(bool) override {}
  void showDownloading(bool) override {}
  void showAlertPopup(int, const std::string&, std::function<void()>) override { ++ends; }
  void showPopup(const FieldMap&) override { ++ends; }
  void checkServerInfo() override { ++ends; }
  void advanceResourceChain() override { ++ends; }
  void checkAfterDownloadTask() override { ++ends; }
  void runLater(float, std::function<void()>) override { ++ends; }
  int ends = 0;
};

class FixedUser : public UserLink {
 public:
  FieldMap userInfo() override { return {{"USER_ID", "u"}, {"USER_NAME", "n"}, {"USER_RANK", "1"}}; }
  void storeUserId(const std::string&) override {}
  void storeInfoText(const std::string&, const std::string&) override {}
  int currentSceneId() override { return 0; }
  void clearMasterCaches() override {}
};

struct Harness {
  httplib::Server server;
  std::thread thread;
  std::mutex mutex;
  std::string body;
  QuietScene scene;
  FixedUser user;

  Harness() {
    server.set_keep_alive_max_count(1);
    const auto answer = [this](const httplib::Request&, httplib::Response& response) {
      const std::lock_guard lock(mutex);
      response.set_content(body, "application/json");
    };
    server.Post(".*", answer);
    server.Get(".*", answer);
    const int port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    GameConfig::overrideServer("http://127.0.0.1:" + std::to_string(port));
    engine::MainThread::adoptCurrentThread();
    DataServer::getInstance()->setSceneLink(&scene);
    DataServer::getInstance()->setUserLink(&user);
  }

  ~Harness() {
    server.stop();
    thread.join();
  }

  void run(void (DataServer::*sender)()) {
    run([sender] { (DataServer::getInstance()->*sender)(); });
  }

  void run(const std::function<void()>& send) {
    const int before = scene.ends;
    send();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (scene.ends == before && std::chrono::steady_clock::now() < end) {
      engine::MainThread::drain();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  {
    const std::lock_guard lock(harness.mutex);
    harness.body.assign(reinterpret_cast<const char*>(data), size);
  }
  DataServer& client = *DataServer::getInstance();
  harness.run(&DataServer::getServerUserId);
  harness.run(&DataServer::checkUserReg);
  harness.run(&DataServer::requestToken);
  harness.run(&DataServer::getServerInfo);
  harness.run(&DataServer::getInfoWebVersion);
  harness.run(&DataServer::postScore);
  harness.run(&DataServer::postScoreOld);
  harness.run(&DataServer::getOneTimeUrl);
  // The simple form retries a failed answer at once, up to its limit, before it reports.
  harness.run([&client] { client.getServerInfo(kSimpleServerInfo); });
  return 0;
}
