// Feeds arbitrary bytes as the body of every answer the server client reads (registration,
// name check, token, full and simple server information, web versions, one-time address,
// both score posts), answered in the process: each request's completion runs on the input
// at once, so the parsers see thousands of inputs a second. Any crash, sanitizer report or
// escaping exception is a finding; popups and events are ignored.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "app/GameConfig.h"
#include "engine/HttpClient.h"
#include "engine/MainThread.h"
#include "net/DataServer.h"
#include "net/SceneLink.h"
#include "net/UserLink.h"

namespace {

constexpr int kFullServerInfo = 0;
constexpr int kSimpleServerInfo = 1;

class QuietScene : public SceneLink {
 public:
  void eventFromView(const std::string&) override {}
  void showLoading() override {}
  void closeLoading(bool) override {}
  void showDownloading(bool) override {}
  void showAlertPopup(int, const std::string&, std::function<void()>) override {}
  void showPopup(const FieldMap&) override {}
  void checkServerInfo() override {}
  void advanceResourceChain() override {}
  void checkAfterDownloadTask() override {}
  // Later steps (retries, the download an address starts) are not the parsers': dropped.
  void runLater(float, std::function<void()>) override {}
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
  std::string body;
  QuietScene scene;
  FixedUser user;

  Harness() {
    GameConfig::overrideServer("http://127.0.0.1:9");
    engine::MainThread::adoptCurrentThread();
    DataServer& client = *DataServer::getInstance();
    client.setSceneLink(&scene);
    client.setUserLink(&user);
    client.setTransport([this](engine::HttpRequest&& request) {
      engine::HttpResponse response;
      response.succeed = true;
      response.responseCode = 200;
      response.data = body;
      response.url = request.url;
      engine::MainThread::post([callback = std::move(request.callback), response] { callback(response); });
    });
  }

  // Sends, then runs what the answers lead to at once (a token renewal and the request sent
  // again) until nothing is left.
  void run(const std::function<void()>& send) {
    send();
    while (engine::MainThread::drain() > 0) {
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  harness.body.assign(reinterpret_cast<const char*>(data), size);
  DataServer& client = *DataServer::getInstance();
  for (void (DataServer::*sender)() : {&DataServer::getServerUserId, &DataServer::checkUserReg, &DataServer::requestToken,
                                       &DataServer::getInfoWebVersion, &DataServer::postScore, &DataServer::postScoreOld,
                                       &DataServer::getOneTimeUrl}) {
    harness.run([&client, sender] { (client.*sender)(); });
  }
  for (const int mode : {kFullServerInfo, kSimpleServerInfo}) harness.run([&client, mode] { client.getServerInfo(mode); });
  return 0;
}
