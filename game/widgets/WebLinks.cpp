/*
 * Sorts a tapped link into load, load rewritten or open outside, by exact match first and then by
 * a search for the game's schemes.
 */
#include "widgets/WebLinks.h"

#include "core/Manager.h"

namespace {
constexpr const char* kGameScheme = "zq://";
constexpr const char* kSecureGameScheme = "zqs://";
}  // namespace

WebLinkRoute routeWebLink(const std::string& pageUrl, const std::string& url) {
  if (url == pageUrl) return {WebLinkRoute::Action::Load, url};
  for (const bool secure : {false, true}) {
    const std::string scheme = secure ? kSecureGameScheme : kGameScheme;
    const auto at = url.find(scheme);
    if (at == std::string::npos) continue;
    const std::string plain = secure ? "https://" : "http://";
    return {WebLinkRoute::Action::LoadRewritten, Manager::strReplace(url.substr(at), scheme, plain), secure};
  }
  return {WebLinkRoute::Action::OpenOutside, url};
}
