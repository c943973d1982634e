// WebLinks: where a link in one of the game's own pages goes. The page's own address loads;
// the game's schemes "zq://" and "zqs://" (anywhere in the address) become the plain web
// address from that point on and load in the same panel; everything else leaves the game.
#pragma once

#include <string>

struct WebLinkRoute {
  enum class Action { Load, LoadRewritten, OpenOutside };
  Action action = Action::OpenOutside;
  std::string url;      // the rewritten address
  bool secure = false;  // rewritten from "zqs://"
};

WebLinkRoute routeWebLink(const std::string& pageUrl, const std::string& url);
