// Feeds arbitrary bytes as the body of an answer the server client reads (registration, name
// check, token, full and simple server information, web versions, both score posts,
// one-time address; the first byte picks which), answered in the process: the request's
// completion runs on the input at once, so the parsers see thousands of inputs a second.
// Any crash, sanitizer report or escaping exception is a finding; popups and events are
// ignored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "core/GameConfig.h"
#include "engine/FileUtils.h"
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
  void showStorageFullPopup(std::function<void()>) override {}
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
  std::string writable;
  QuietScene scene;
  FixedUser user;

  Harness() {
    // The settings the answers write go to a folder of the run's own, in memory where there
    // is one: each write is flushed, and the player's own settings stay untouched.
    char folder[] = "/dev/shm/vivlune-fuzz-XXXXXX";
    char fallback[] = "/tmp/vivlune-fuzz-XXXXXX";
    const char* made = mkdtemp(folder);
    if (!made) made = mkdtemp(fallback);
    if (made) {
      writable = std::string(made) + "/";
      engine::FileUtils::getInstance().setWritablePath(writable);
    }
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

  ~Harness() {
    std::error_code ignored;
    if (!writable.empty()) std::filesystem::remove_all(writable, ignored);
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
  // The first byte picks the request ('0' the first), the rest is its answer: one parser an
  // input, so an input found for one parser is grown on it.
  using Sender = std::function<void(DataServer&)>;
  static const Sender senders[] = {
      [](DataServer& c) { c.getServerUserId(); },          [](DataServer& c) { c.checkUserReg(); },
      [](DataServer& c) { c.requestToken(); },             [](DataServer& c) { c.getServerInfo(kFullServerInfo); },
      [](DataServer& c) { c.getServerInfo(kSimpleServerInfo); }, [](DataServer& c) { c.getInfoWebVersion(); },
      [](DataServer& c) { c.postScore(); },                [](DataServer& c) { c.postScoreOld(); },
      [](DataServer& c) { c.getOneTimeUrl(); },
  };
  if (size == 0) return 0;
  const Sender& send = senders[static_cast<uint8_t>(data[0] - '0') % std::size(senders)];
  harness.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  harness.run([&send] { send(*DataServer::getInstance()); });
  return 0;
}
