// The one-time download addresses and the file host behind them. A resource path maps to a
// file of the pack (packages/ for archives, resource/ for single files), always inside it; an
// address serves once, and the file is read from disk as it goes out.
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "engine/FileUtils.h"
#include "server/Crypto.h"
#include "server/DevServer.h"
#include "server/Http.h"
#include "server/ZipBuilder.h"

namespace devserver {
namespace {

constexpr size_t kOneTimeNameLength = 32;
constexpr size_t kStreamChunk = 64 * 1024;
// A downgrade the client must not follow.
constexpr const char* kRedirectTarget = "http://example.com/files/elsewhere.zip";
constexpr const char* kFirstInstallPackages[] = {"1_bg",   "1_card160", "1_card640", "1_effect", "1_icon",
                                                 "1_stand", "1_movie",   "1_sound",   "1_ssbp",   "1_pkg"};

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

// A package of no use to anyone; minizip opens no archive without entries, so it holds a folder.
std::vector<uint8_t> emptyPackage() { return ZipBuilder().add("image/", "").build(); }

// Made once per process: compressing a gigabyte of zeros takes a few seconds.
const std::vector<uint8_t>& zipBomb() {
  static const std::vector<uint8_t> bomb = ZipBuilder().addZeros("zeros.bin", DevServer::kBombBytes).build();
  return bomb;
}

bool isTutorialPackage(const std::string& uri) { return uri.rfind("tutorial/", 0) == 0; }

// The pack file, read piece by piece while it goes out.
void streamFile(httplib::Response& response, const std::string& path, size_t size) {
  auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
  response.set_content_provider(size, "application/octet-stream",
                                [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                  std::vector<char> chunk(std::min<size_t>(length, kStreamChunk));
                                  in->seekg(static_cast<std::streamoff>(offset));
                                  in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                                  return in->gcount() > 0 && sink.write(chunk.data(), static_cast<size_t>(in->gcount()));
                                });
}

void sendBytes(httplib::Response& response, const std::vector<uint8_t>& bytes) {
  response.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
}

}  // namespace

std::optional<OneTimeFile> DevServer::resolveResource(const std::string& uri) const {
  const std::string package = packageName(uri);
  const std::string folder = package.empty() ? "/resource" : "/packages";
  const auto path = engine::FileUtils::containedPath(options_.packDir + folder, package.empty() ? uri : package);
  if (!path) return std::nullopt;
  if (std::filesystem::is_regular_file(*path)) return OneTimeFile{*path, {}};
  for (const char* name : kFirstInstallPackages) {
    // A pack may leave some first-install packages out; a stand-in keeps the chain going.
    if (package == std::string(name) + ".zip") return OneTimeFile{{}, emptyPackage()};
  }
  return std::nullopt;
}

void DevServer::serveOneTimeFile(const httplib::Request& request, httplib::Response& response) {
  OneTimeFile file;
  {
    const std::lock_guard lock(stateMutex_);
    const auto found = oneTimeFiles_.find(request.matches[1].str());
    if (found == oneTimeFiles_.end()) {
      response.status = 404;
      return;
    }
    file = std::move(found->second);
    oneTimeFiles_.erase(found);
  }
  if (const auto fault = takeFault(request.path, {"truncated", "evil", "bomb", "redirect"})) {
    if (fault->mode == "evil") return sendBytes(response, hostileArchive());
    if (fault->mode == "bomb") return sendBytes(response, zipBomb());
    if (fault->mode == "redirect") return response.set_redirect(kRedirectTarget);
    if (file.path.empty()) {
      file.made.resize(file.made.size() / 2);
    } else {
      return streamFile(response, file.path, static_cast<size_t>(std::filesystem::file_size(file.path) / 2));
    }
  }
  if (!file.path.empty()) return streamFile(response, file.path, static_cast<size_t>(std::filesystem::file_size(file.path)));
  sendBytes(response, file.made);
}

void DevServer::routeResources() {
  server_->Post("/api/v1/resource/dl", [this](const httplib::Request& request, httplib::Response& response) {
    const auto body = objectBody(request);
    if (!body) return answerJson(response, {{"message", "NG_REQUEST"}});
    const std::string os = textOf(*body, "os");
    {
      const std::lock_guard lock(stateMutex_);
      lastOneTimeOs_ = os;
    }
    if (os != "ios" && os != "android") return answerJson(response, {{"message", "NG_OS"}});
    const std::string uri = textOf(*body, "zip");
    auto file = resolveResource(uri);
    if (!file) return answerJson(response, {{"message", "NG_NOT_FOUND"}});
    const auto fault = takeFault(request.path, {"plus", "no_tutorial"});
    if (fault && fault->mode == "no_tutorial" && isTutorialPackage(uri)) *file = OneTimeFile{{}, emptyPackage()};
    const std::string name = Crypto::randomHex(kOneTimeNameLength);
    {
      const std::lock_guard lock(stateMutex_);
      oneTimeFiles_[name] = std::move(*file);
    }
    const bool plus = fault && fault->mode == "plus";
    answerJson(response, {{"message", "OK"}, {"uri", baseUrl() + "/files/" + name + (plus ? "%2Bx" : "")}});
  });

  server_->Get(R"(/files/([0-9a-f]+))", [this](const httplib::Request& request, httplib::Response& response) {
    serveOneTimeFile(request, response);
  });
}

}  // namespace devserver
