// The one-time download addresses and the file host behind them. A resource path maps to a
// file of the pack (packages/ for archives, resource/ for single files), always inside it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/FileUtils.h"
#include "server/Crypto.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/ZipBuilder.h"

namespace devserver {
namespace {

constexpr size_t kOneTimeNameLength = 32;
constexpr const char* kFirstInstallPackages[] = {"1_bg",   "1_card160", "1_card640", "1_effect", "1_icon",
                                                 "1_stand", "1_movie",   "1_sound",   "1_ssbp",   "1_pkg"};

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path)) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The pack's file name under packages/ for an archive path, or empty for a single file.
std::string packageName(const std::string& uri) {
  std::smatch match;
  static const std::regex numbered(R"((\d+)/([A-Za-z0-9_]+)\.zip)");
  static const std::regex perId(R"((music|story)/([A-Za-z0-9_]+)/1/1\.zip)");
  static const std::regex tutorial(R"(tutorial/([A-Za-z0-9_]+)/1/1\.zip)");
  if (std::regex_match(uri, match, numbered)) return match[2].str() + ".zip";
  if (std::regex_match(uri, match, perId)) return match[1].str() + "_" + match[2].str() + ".zip";
  if (std::regex_match(uri, match, tutorial)) return match[1].str() + ".zip";
  return {};
}

std::vector<uint8_t> hostileArchive() {
  return ZipBuilder()
      .add("good.txt", "good")
      .add("../evil.txt", "evil")
      .add("sub/../../evil2.txt", "evil")
      .add("/tmp/vivlune-absolute-evil.txt", "evil")
      .addSymlink("link", "/etc")
      .build();
}

}  // namespace

std::optional<std::vector<uint8_t>> DevServer::resolveResource(const std::string& uri) const {
  const std::string package = packageName(uri);
  const std::string folder = package.empty() ? "/resource" : "/packages";
  const auto path = engine::FileUtils::containedPath(options_.packDir + folder, package.empty() ? uri : package);
  if (!path) return std::nullopt;
  if (auto bytes = readFile(*path)) return bytes;
  for (const char* name : kFirstInstallPackages) {
    // A pack may leave some first-install packages out; a stand-in keeps the chain going.
    // (minizip opens no archive without entries, so it holds one folder.)
    if (package == std::string(name) + ".zip") return ZipBuilder().add("image/", "").build();
  }
  return std::nullopt;
}

void DevServer::routeResources() {
  server_->Post("/api/v1/resource/dl", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerJson(response, {{"message", "NG_REQUEST"}});
    const std::string os = textOf(*body, "os");
    {
      const std::lock_guard lock(mutex_);
      lastOneTimeOs_ = os;
    }
    if (os != "ios" && os != "android") return answerJson(response, {{"message", "NG_OS"}});
    auto bytes = resolveResource(textOf(*body, "zip"));
    if (!bytes) return answerJson(response, {{"message", "NG_NOT_FOUND"}});
    const std::string name = Crypto::randomHex(kOneTimeNameLength);
    const auto fault = takeFault(request.path, {"plus"});
    {
      const std::lock_guard lock(mutex_);
      oneTimeFiles_[name] = std::move(*bytes);
    }
    const std::string address = baseUrl() + "/files/" + name + (fault ? "%2Bx" : "");
    answerJson(response, {{"message", "OK"}, {"uri", address}});
  });

  server_->Get(R"(/files/([0-9a-f]+))", [this](const httplib::Request& request, httplib::Response& response) {
    std::vector<uint8_t> bytes;
    {
      const std::lock_guard lock(mutex_);
      const auto found = oneTimeFiles_.find(request.matches[1].str());
      if (found == oneTimeFiles_.end()) {
        response.status = 404;
        return;
      }
      bytes = found->second;
    }
    if (const auto fault = takeFault(request.path, {"truncated", "evil"})) {
      if (fault->mode == "truncated") bytes.resize(bytes.size() / 2);
      if (fault->mode == "evil") bytes = hostileArchive();
    }
    response.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
  });
}

}  // namespace devserver
