// The game's static web pages (news, update notes, apologies, terms, help, the advertising
// banner) from the pack's web/ folder. "{{HOST}}" in a page becomes this server's address,
// so that the pages' in-game links lead back here.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "server/DevServer.h"
#include "server/Http.h"

namespace devserver {
namespace {
constexpr const char* kHostMark = "{{HOST}}";
}

void DevServer::routeWebPages() {
  server_->Get(
      R"(/apps/zq_android/([a-z0-9_]+\.html))", [this](const httplib::Request& request, httplib::Response& response) {
        // The pattern admits plain names only: nothing can leave the web/ folder.
        std::ifstream in(options_.packDir + "/web/" + request.matches[1].str(), std::ios::binary);
        if (!in) {
          response.status = 404;
          return;
        }
        std::stringstream page;
        page << in.rdbuf();
        std::string text = page.str();
        const std::string host = "127.0.0.1:" + std::to_string(port_);
        for (size_t at = text.find(kHostMark); at != std::string::npos; at = text.find(kHostMark, at + host.size())) {
          text.replace(at, std::string(kHostMark).size(), host);
        }
        response.set_content(text, "text/html; charset=utf-8");
      });
}

}  // namespace devserver
